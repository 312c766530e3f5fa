// The question whether to retry a save, with the program's own button texts.
#pragma once

#include <windows.h>

#include <string_view>

namespace runtime::win32 {

// True for `retry`. `owner` may be null: at exit the window has gone.
bool AskToRetry(HWND owner, std::u16string_view title, std::u16string_view message,
                std::u16string_view retry, std::u16string_view cancel);

}  // namespace runtime::win32
