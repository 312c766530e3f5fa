#include "runtime/win32/win32_edit_watch.h"

#include <commctrl.h>

namespace runtime::win32 {
namespace {

constexpr UINT_PTR kSubclassId = 0x54455854;  // "TEXT"

bool ChangesText(UINT message, WPARAM wparam) {
  switch (message) {
    case WM_CHAR:  // printable characters and Backspace; Ctrl+A and the like change nothing
      return wparam >= 0x20 || wparam == VK_BACK;
    case WM_KEYDOWN:
      return wparam == VK_DELETE;
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_IME_CHAR:
    case EM_REPLACESEL:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK Watch(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                       DWORD_PTR data) {
  auto* replaced = reinterpret_cast<bool*>(data);
  const bool changes = ChangesText(message, wparam);
  if (changes) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(edit));
    if (length > 0 && start == 0 && end == length) *replaced = true;
  }
  const LRESULT result = DefSubclassProc(edit, message, wparam, lparam);
  if (changes && GetWindowTextLengthW(edit) == 0) *replaced = true;
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, Watch, kSubclassId);
  return result;
}

}  // namespace

void WatchWholeReplacement(HWND edit, bool* replaced) {
  SetWindowSubclass(edit, Watch, kSubclassId, reinterpret_cast<DWORD_PTR>(replaced));
}

}  // namespace runtime::win32
