// Holds a file open without sharing it, as a virus scanner or a sync tool
// may, for a number of milliseconds; creates a marker file once it holds.
// Usage: hold_file.exe FILE MILLISECONDS MARKER
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 4) {
    std::fputs("usage: hold_file.exe FILE MILLISECONDS MARKER\n", stderr);
    return 2;
  }
  HANDLE held = CreateFileW(arguments[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  HANDLE marker = CreateFileW(arguments[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  Sleep(static_cast<DWORD>(std::wcstoul(arguments[2], nullptr, 10)));
  CloseHandle(held);
  LocalFree(arguments);
  return 0;
}
