#include "runtime/core/settings/settings_code_page.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/profile_format.h"
#include "runtime/core/text/ascii.h"
#include "runtime/core/text/code_page.h"

namespace runtime {
namespace {

// Enough lines for any real settings file, and a bound for hostile ones.
constexpr std::size_t kLinesLookedAt = 64;
constexpr std::size_t kLineBytesLookedAt = 4096;

// Enough for the four boxes, typed and retyped.
constexpr std::size_t kMeantAsUtf8Kept = 16;

struct Lines {
  std::vector<std::string_view> lines;
  bool all = true;  // false when more lines hold more than ASCII
};

// The first lines that hold more than ASCII, each cut to `longest` bytes.
Lines NonAsciiLines(std::string_view file, std::size_t longest, std::size_t most = kLinesLookedAt) {
  Lines found;
  for (std::size_t at = FindNonAscii(file, 0); at != std::string_view::npos;) {
    if (found.lines.size() == most) {
      found.all = false;
      break;
    }
    const std::size_t begin = file.find_last_of("\r\n", at) + 1;  // npos + 1 is 0
    std::size_t end = file.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(begin, end - begin);
    if (line.size() > longest) line = line.substr(0, longest);
    found.lines.push_back(line);
    at = end == file.size() ? std::string_view::npos : FindNonAscii(file, end);
  }
  return found;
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

  const std::vector<std::string_view> lines = NonAsciiLines(file, kLineBytesLookedAt).lines;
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

bool TakesUtf8Mark(std::string_view file, const TypedAsUtf8& typed) {
  if (ProfileDocument::IsUtf16(file) || file.starts_with("\xEF\xBB\xBF")) return false;
  // The mark makes the file three bytes longer; it must stay readable.
  if (file.size() + 3 > kMaxFileBytes) return false;
  // Every line: a save that asks for the mark is rare, and one line that
  // reads as GBK forbids it.
  const Lines lines = NonAsciiLines(file, std::string_view::npos, std::string_view::npos);
  const CodePageEvidence no_mark;
  for (const std::string_view line : lines.lines) {
    // An item's value is judged as the value it reads as; any other line as
    // a whole.
    const std::optional<std::string_view> value = ProfileLineValue(line);
    if (value && typed.Holds(*value)) continue;
    if (CodePageOf(value.value_or(line), no_mark) != StoredCodePage::kUtf8) return false;
  }
  return true;
}

TypedAsUtf8::Fingerprint TypedAsUtf8::FingerprintOf(std::string_view text) {
  return {text.size(), std::hash<std::string_view>{}(text)};
}

std::string TypedAsUtf8::Remembered(TypedForm form) {
  if (form.needs_utf8_mark) Note(form.bytes);
  return std::move(form.bytes);
}

void TypedAsUtf8::Note(std::string_view text) {
  if (Holds(text)) return;
  texts_.push_back(FingerprintOf(text));
  if (texts_.size() > kMeantAsUtf8Kept) texts_.pop_front();
}

bool TypedAsUtf8::Holds(std::string_view text) const {
  // Only texts outside ASCII are ever noted, and most texts are ASCII.
  if (texts_.empty()) return false;
  return std::find(texts_.begin(), texts_.end(), FingerprintOf(text)) != texts_.end();
}

CodePageEvidence EvidenceToShow(std::string_view text, CodePageEvidence file,
                                const TypedAsUtf8& typed) {
  if (typed.Holds(text)) file.utf8_bom = true;
  return file;
}

}  // namespace runtime
