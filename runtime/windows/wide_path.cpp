#include "runtime/windows/wide_path.h"

#include <windows.h>

#include "runtime/file_layer.h"
#include "runtime/support/file_path_text.h"

namespace runtime::windows {
namespace {

// CreateDirectoryW stops 12 characters short of MAX_PATH, and the file
// layer adds up to 16 to a path it was given ("\~probe.tmp" to a
// folder, ".saving" to a file): a path that long or longer takes the long
// form, \\?\ before the full path.
constexpr std::size_t kLongFrom = MAX_PATH - 12 - 16;

std::wstring FullPath(const std::wstring& name) {
  const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return name;
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(name.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return name;
  full.resize(length);
  return full;
}

}  // namespace

std::optional<std::wstring> WideName(const char* path) {
  if (path == nullptr || *path == '\0') return std::nullopt;
  const std::optional<std::u16string> wide = FilePathToUtf16(path);
  if (!wide) return std::nullopt;
  return std::wstring(wide->begin(), wide->end());
}

std::optional<std::wstring> WidePath(const char* path) {
  const std::optional<std::wstring> name = WideName(path);
  if (!name) return std::nullopt;
  return CallForm(*name);
}

std::wstring CallForm(const std::wstring& name) {
  if (name.starts_with(L"\\\\?\\") || name.starts_with(L"\\\\.\\")) return name;
  // The \\?\ form takes "..", "." and "/" as they stand: the full path is
  // worked out first, as the calls would work it out.
  std::wstring full = FullPath(name);
  if (full.size() < kLongFrom) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::optional<std::string> NarrowPath(const std::wstring& path) {
  return Utf16ToFilePath(std::u16string(path.begin(), path.end()));
}

}  // namespace runtime::windows
