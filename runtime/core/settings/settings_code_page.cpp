#include "runtime/core/settings/settings_code_page.h"

#include <cstring>
#include <vector>

#include "runtime/core/settings/profile_format.h"
#include "runtime/core/text/code_page.h"

namespace runtime {
namespace {

// Enough lines for any real settings file, and a bound for hostile ones.
constexpr std::size_t kLinesLookedAt = 64;
constexpr std::size_t kLineBytesLookedAt = 4096;

CodePageEvidence& Current() {
  static CodePageEvidence evidence;
  return evidence;
}

// The first byte at or after `from` that is not ASCII, eight at a time.
std::size_t FindNonAscii(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t at = from;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) >= 0x80) return at;
  }
  return std::string_view::npos;
}

}  // namespace

CodePageEvidence EvidenceOfFile(std::string_view file) {
  CodePageEvidence evidence;
  if (ProfileDocument::IsUtf16(file)) {
    evidence.utf16_file = true;
    evidence.code_page = StoredCodePage::kUtf8;
    return evidence;
  }
  constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
  evidence.utf8_bom = file.starts_with(kUtf8Bom);
  if (evidence.utf8_bom) file.remove_prefix(kUtf8Bom.size());

  // The lines that hold more than ASCII, each cut to a sample.
  std::vector<std::string_view> lines;
  for (std::size_t at = FindNonAscii(file, 0);
       at != std::string_view::npos && lines.size() < kLinesLookedAt;) {
    const std::size_t begin = file.find_last_of("\r\n", at) + 1;  // npos + 1 is 0
    std::size_t end = file.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(begin, end - begin);
    if (line.size() > kLineBytesLookedAt) line = line.substr(0, kLineBytesLookedAt);
    lines.push_back(line);
    at = end == file.size() ? std::string_view::npos : FindNonAscii(file, end);
  }
  for (const std::string_view line : lines) {
    if (line.size() == kLineBytesLookedAt) continue;  // a cut line proves nothing
    const bool utf8 = IsValidUtf8(line);
    const bool legacy = LegacyToUtf16(line).has_value();
    if (utf8 && !legacy) evidence.has_utf8_only_line = true;
    if (legacy && !utf8) evidence.has_gbk_only_line = true;
  }
  std::size_t utf8_lines = 0;
  std::size_t legacy_lines = 0;
  for (const std::string_view line : lines) {
    ++(CodePageOf(line, evidence) == StoredCodePage::kUtf8 ? utf8_lines : legacy_lines);
  }
  evidence.code_page = evidence.utf8_bom || (utf8_lines > 0 && legacy_lines == 0)
                           ? StoredCodePage::kUtf8
                           : StoredCodePage::kGbk;
  return evidence;
}

const CodePageEvidence& SettingsFileEvidence() { return Current(); }

void NoteSettingsFile(std::string_view file) { Current() = EvidenceOfFile(file); }

void ForgetSettingsFile() { Current() = CodePageEvidence{}; }

}  // namespace runtime
