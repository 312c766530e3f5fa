// Prints an item of a settings file in UTF-8 as the platform's own
// private-profile function reads it: what any Windows program reading
// Start.ini sees. Usage: read_profile.exe FILE SECTION KEY
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 4) {
    std::fputs("usage: read_profile.exe FILE SECTION KEY\n", stderr);
    return 2;
  }
  std::wstring value(65536, L'\0');
  const DWORD length = GetPrivateProfileStringW(arguments[2], arguments[3], L"", value.data(),
                                                static_cast<DWORD>(value.size()), arguments[1]);
  value.resize(length);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, value.c_str(), static_cast<int>(value.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, value.c_str(), static_cast<int>(value.size()), utf8.data(), bytes,
                      nullptr, nullptr);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  LocalFree(arguments);
  return 0;
}
