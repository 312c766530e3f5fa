// Watches an edit box for what the core needs to know of a long text: when
// the user replaces or deletes all the box shows (selecting it all and
// typing, pasting or deleting, or emptying the box), which drops the rest
// of a long text the box was never given; what typing or a short paste
// pushes past what the box shows; and a long paste, which is made
// in one step with only the start the core gives shown (an edit control's
// layout of millions of characters takes hundreds of megabytes and
// seconds), the core keeping the rest.
#pragma once

#include <windows.h>

#include "runtime/runtime.h"

namespace runtime::win32 {

void WatchEdit(HWND edit, UnitId unit);

}  // namespace runtime::win32
