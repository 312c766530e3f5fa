/*
 * Turns a path text into file-layer paths by decoding its bytes to UTF-16 and converting that,
 * with the raw bytes as the fallback.
 */
#include "runtime/core/settings/stored_path.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "runtime/support/code_page.h"
#include "runtime/support/file_path_text.h"

namespace runtime {

std::vector<std::string> PathReadings(std::string_view text, TextReading reading) {
  // Goes in unchecked, so the list is never empty, whatever fails to convert below.
  std::vector<std::string> readings = {std::string(text)};
  const auto add = [&](const std::optional<std::u16string>& characters) {
    if (!characters) return;
    std::optional<std::string> path = Utf16ToFilePath(*characters);
    // A repeat keeps its earlier place, so the order of likelihood stands.
    if (path && std::find(readings.begin(), readings.end(), *path) == readings.end()) {
      readings.push_back(*std::move(path));
    }
  };
  add(CodePageToUtf16(text));
  add(Decode(text, reading));
  return readings;
}

std::string PathOfCharacters(std::string_view text, TextReading reading) {
  return Utf16ToFilePath(Decode(text, reading)).value_or(std::string(text));
}

}  // namespace runtime
