// A window's or a control's whole text, as UTF-16.
#pragma once

#include <windows.h>

#include <string>

namespace runtime::win32 {

inline std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
  wide.resize(static_cast<std::size_t>(GetWindowTextW(window, wide.data(), length + 1)));
  return std::u16string(wide.begin(), wide.end());
}

}  // namespace runtime::win32
