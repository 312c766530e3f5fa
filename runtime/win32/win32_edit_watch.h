// Notes when the user replaces or deletes all an edit box shows (selecting
// it all and typing, pasting or deleting, or emptying the box): the core
// then drops the rest of a long text the box was never given.
#pragma once

#include <windows.h>

namespace runtime::win32 {

// `replaced` is set then; it must outlive the box.
void WatchWholeReplacement(HWND edit, bool* replaced);

}  // namespace runtime::win32
