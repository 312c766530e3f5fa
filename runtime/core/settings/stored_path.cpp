/*
 * Gives the file layer a short list of paths to try for one path text.
 */
#include "runtime/core/settings/stored_path.h"

#include <optional>
#include <utility>

#include "runtime/support/code_page.h"

namespace runtime {

std::vector<std::string> PathReadings(std::string_view text, TextReading reading) {
  std::vector<std::string> readings = {std::string(text)};
  std::optional<std::string> path = Utf16ToCodePage(Decode(text, reading));
  // Where the characters have no code page form, only the bytes remain.
  if (path && *path != readings.front()) readings.push_back(*std::move(path));
  return readings;
}

}  // namespace runtime
