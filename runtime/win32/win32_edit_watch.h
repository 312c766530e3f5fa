// Watches an edit box for what the core needs to know of a long text: when
// the user replaces or deletes all the box shows (selecting it all and
// typing, pasting or deleting, or emptying the box), which drops the rest
// of a long text the box was never given; and a long paste, which is made
// in one step with only its start shown (an edit control's layout of
// millions of characters takes hundreds of megabytes and seconds), the rest
// kept after what the box holds.
#pragma once

#include <windows.h>

#include <string>

namespace runtime::win32 {

struct EditState {
  bool replaced_whole = false;
  std::u16string hidden;  // after what the box shows
};

// `state` must outlive the box.
void WatchEdit(HWND edit, EditState* state);

}  // namespace runtime::win32
