/*
 * Tries a single open and sorts the outcome into opened, held by another program, or failed
 * otherwise, without waiting or retrying.
 */
#include "runtime/windows/open_probe.h"

namespace runtime::windows {

bool HeldByAnotherProgram(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

OpenProbe ProbeOpen(const std::wstring& path, DWORD access) {
  HANDLE file =
      CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return OpenProbe::kOpens;
  }
  // A missing or forbidden file gives kFails, so kHeld means trying later may help.
  return HeldByAnotherProgram(GetLastError()) ? OpenProbe::kHeld : OpenProbe::kFails;
}

}  // namespace runtime::windows
