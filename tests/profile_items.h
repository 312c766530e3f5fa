// One item of a settings file's bytes read or written through the settings
// format's document, for tests, fuzzing and benchmarks that look at the
// format without files.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/settings/profile_format.h"

namespace testing_support {

// The value of the item, byte for byte; nullopt if the section or key is
// missing. A key without '=' reads as the empty text.
inline std::optional<std::string> ReadProfileItem(std::string_view file, std::string_view section,
                                                  std::string_view key) {
  runtime::ProfileDocument document{std::string(file)};
  std::optional<runtime::ProfileDocument::Item> item = document.Find(section, key);
  if (!item) return std::nullopt;
  return std::move(item->value);
}

// The characters the item means, as the program reads them: in the reading
// its bytes and the file's byte order mark give.
inline std::optional<std::u16string> ReadProfileText(std::string_view file,
                                                     std::string_view section,
                                                     std::string_view key) {
  runtime::ProfileDocument document{std::string(file)};
  std::optional<runtime::ProfileDocument::Item> item = document.Find(section, key);
  if (!item) return std::nullopt;
  return runtime::Decode(item->value, document.ReadingOf(*item));
}

// The lines of a file of bytes or of UTF-16LE.
inline std::size_t LineCount(std::string_view file) {
  if (!file.starts_with("\xFF\xFE"))
    return static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n'));
  std::size_t lines = 0;
  for (std::size_t at = 0; at + 1 < file.size(); at += 2)
    lines += file[at] == '\n' && file[at + 1] == 0;
  return lines;
}

struct ProfileUpdate {
  runtime::ProfileDocument::WriteOutcome outcome;
  std::string file;  // the new file bytes when changed
};

// The file with the item set to the value.
inline ProfileUpdate UpdateProfileItem(std::string_view file, std::string_view section,
                                       std::string_view key, std::string_view value) {
  runtime::ProfileDocument document{std::string(file)};
  const runtime::ProfileDocument::WriteOutcome outcome = document.Write(section, key, value);
  if (outcome != runtime::ProfileDocument::WriteOutcome::kChanged) return {outcome, {}};
  return {outcome, document.TakeBytes()};
}

}  // namespace testing_support
