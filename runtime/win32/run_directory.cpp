/*
 * Finds the folder the running executable lies in, without a trailing separator, as a path in the
 * system code page.
 */
#include <windows.h>

#include "runtime/core/settings/file_access.h"
#include "runtime/win32/wide_path.h"

namespace runtime {

std::optional<std::string> ExecutableDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    // A truncated name fills the buffer and returns its full size, so only a smaller length is a
    // whole path; otherwise the buffer doubles, from 260 to 520 and on.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return std::nullopt;
  path.resize(separator);
  if (auto narrow = win32::NarrowPath(path)) return narrow;
  // A folder the code page cannot name is reached by its short name.
  std::wstring short_path(MAX_PATH, L'\0');
  const DWORD length =
      GetShortPathNameW(path.c_str(), short_path.data(), static_cast<DWORD>(short_path.size()));
  // A length at or above the buffer's size is the size needed, not a result.
  if (length == 0 || length >= short_path.size()) return std::nullopt;
  short_path.resize(length);
  return win32::NarrowPath(short_path);
}

}  // namespace runtime
