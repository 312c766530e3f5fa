#pragma once

#include <windows.h>

#include <string>

namespace runtime::win32 {

// The system's open-file dialog, modal to `owner`. Gives the chosen file's
// full path in the code page, or kNoFileChosen when the user cancels.
std::string ChooseFile(HWND owner, const std::string& current, const std::string& filter);

}  // namespace runtime::win32
