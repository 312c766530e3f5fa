/*
 * Gives the running executable's folder as narrow text, cut before the last separator, or nullopt
 * on failure.
 */
#include <windows.h>

#include "runtime/core/settings/file_access.h"
#include "runtime/windows/wide_path.h"

namespace runtime {

std::optional<std::string> ExecutableDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    // A path that does not fit returns the buffer's whole size, so 260 of 260 means cut short:
    // retry with 520.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return std::nullopt;
  path.resize(separator);
  return windows::NarrowPath(path);
}

}  // namespace runtime
