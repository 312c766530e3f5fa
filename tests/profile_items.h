// One item of a settings file's bytes read or written through the settings
// format's document, for tests, fuzzing and benchmarks that look at the
// format without files.
#pragma once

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
