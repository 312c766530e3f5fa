#include "runtime/support/file_path_text.h"

#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace runtime {

std::optional<std::u16string> FilePathToUtf16(std::string_view path) {
  if (!IsValidUtf8(path)) return std::nullopt;
  return Utf8ToUtf16Lenient(path);
}

std::optional<std::string> Utf16ToFilePath(std::u16string_view path) {
  for (std::size_t at = 0; at < path.size(); ++at) {
    const char16_t unit = path[at];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (low) return std::nullopt;
    if (high) {
      if (at + 1 == path.size() || path[at + 1] < 0xDC00 || path[at + 1] > 0xDFFF) {
        return std::nullopt;
      }
      ++at;
    }
  }
  return Utf16ToUtf8Lenient(path);
}

}  // namespace runtime
