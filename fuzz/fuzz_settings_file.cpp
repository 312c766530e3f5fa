// Any file bytes, then item writes and reads: no crash, every write changes
// at most the one line it must, the written item reads back as written (a
// UTF-16 file's in UTF-8), and
// a document edited in place (as a handler's snapshot is) holds the same
// bytes as the same writes applied one by one to fresh copies of the file.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/settings/profile_format.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"
#include "tests/profile_items.h"

namespace {

// Splits the fuzzer's bytes into a file and a few operations.
struct Input {
  std::string_view rest;
  std::string_view Take(std::size_t at_most) {
    const std::size_t length = std::min(at_most, rest.size());
    std::string_view part = rest.substr(0, length);
    rest.remove_prefix(length);
    return part;
  }
  std::size_t Number() { return rest.empty() ? 0 : static_cast<unsigned char>(Take(1)[0]); }
};

std::string Sanitized(std::string_view value) {
  std::string sanitized(value);
  for (char& c : sanitized) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return sanitized;
}

// The new file is the old one with one run of it replaced: whatever lies
// before and after the change is kept byte for byte.
void CheckOnlyOnePlaceChanged(std::string_view before, std::string_view after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
  // At most one line's content goes: no line break lies inside what changed.
  if (removed.find_first_of("\r\n") != std::string_view::npos &&
      removed.find_first_not_of("\r\n") != std::string_view::npos &&
      removed.substr(removed.find_first_not_of("\r\n")).find_first_of("\r\n") !=
          std::string_view::npos) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input{std::string_view(reinterpret_cast<const char*>(data), size)};
  std::string file(input.Take(input.Number() * 8));
  const char* keys[] = {"Name", "ICO", "-", "|", "name"};
  const char* sections[] = {"Start", "Start", "Other", " start"};
  runtime::ProfileDocument document{file};
  for (int operation = 0; operation < 6 && !input.rest.empty(); ++operation) {
    const std::string section = sections[input.Number() % 4];
    const std::string key = keys[input.Number() % 5];
    const std::string value(input.Take(input.Number() % 40));
    const auto in_place = document.Write(section, key, value);
    const testing_support::ProfileUpdate update =
        testing_support::UpdateProfileItem(file, section, key, value);
    if (static_cast<int>(in_place) != static_cast<int>(update.outcome)) std::abort();
    const auto found = document.Find(section, key);
    if ((found ? std::optional(found->value) : std::nullopt) !=
        testing_support::ReadProfileItem(
            update.outcome == runtime::ProfileDocument::WriteOutcome::kChanged ? update.file : file,
            section, key)) {
      std::abort();
    }
    if (update.outcome == runtime::ProfileDocument::WriteOutcome::kImpossible) continue;
    const std::string after =
        update.outcome == runtime::ProfileDocument::WriteOutcome::kChanged ? update.file : file;
    if (file.substr(0, 2) != "\xFF\xFE" && file.substr(0, 2) != "\xFE\xFF") {
      CheckOnlyOnePlaceChanged(file, after);
    }
    // A UTF-16 file gives its texts back in UTF-8; a GBK value written into
    // it comes back as the same characters.
    std::string expected = Sanitized(value);
    if (runtime::ProfileDocument::IsUtf16(file) && !runtime::IsValidUtf8(expected)) {
      expected = runtime::Utf16ToUtf8Lenient(runtime::LegacyToUtf16(expected).value_or(u""));
    }
    if (testing_support::ReadProfileItem(after, section, key) != expected) std::abort();
    file = after;
  }
  if (document.TakeBytes() != file) std::abort();
  return 0;
}
