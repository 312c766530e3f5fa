// Names for screen readers where a standard control's own text does not say
// what it does (a button captioned "+"): the system's dynamic annotation,
// made the first time an accessibility client asks the control, so a start
// without a screen reader loads nothing for it.
#pragma once

#include <windows.h>

#include <string>

namespace runtime::win32 {

void NameForScreenReaders(HWND control, std::wstring name);

}  // namespace runtime::win32
