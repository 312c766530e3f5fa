#include "runtime/windows/wide_path.h"

#include <windows.h>

#include "runtime/file_layer.h"

namespace runtime::windows {

std::optional<std::wstring> WidePath(const char* path) {
  if (path == nullptr || *path == '\0') return std::nullopt;
  const auto wide = CodePageToUtf16(path);
  if (!wide) return std::nullopt;
  return std::wstring(wide->begin(), wide->end());
}

std::optional<std::string> NarrowPath(const std::wstring& path) {
  return Utf16ToCodePage(std::u16string(path.begin(), path.end()));
}

std::optional<std::string> FileLayerPath(const std::wstring& path) {
  if (auto narrow = NarrowPath(path)) return narrow;
  // A folder the code page cannot name is reached by its short name, which
  // only an existing one has.
  std::wstring short_path(MAX_PATH, L'\0');
  const DWORD length =
      GetShortPathNameW(path.c_str(), short_path.data(), static_cast<DWORD>(short_path.size()));
  if (length == 0 || length >= short_path.size()) return std::nullopt;
  short_path.resize(length);
  return NarrowPath(short_path);
}

}  // namespace runtime::windows
