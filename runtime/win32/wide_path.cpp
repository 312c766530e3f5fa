/*
 * Converts paths between the system code page and wide strings, unit by unit since wchar_t has 16
 * bits on Windows; unconvertible text gives nullopt.
 */
#include "runtime/win32/wide_path.h"

#include "runtime/core/text/code_page.h"

namespace runtime::win32 {

std::optional<std::wstring> WidePath(const char* path) {
  if (path == nullptr || *path == '\0') return std::nullopt;
  const auto wide = CodePageToUtf16(path);
  if (!wide) return std::nullopt;
  return std::wstring(wide->begin(), wide->end());
}

std::optional<std::string> NarrowPath(const std::wstring& path) {
  return Utf16ToCodePage(std::u16string(path.begin(), path.end()));
}

}  // namespace runtime::win32
