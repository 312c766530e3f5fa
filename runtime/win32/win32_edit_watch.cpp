#include "runtime/win32/win32_edit_watch.h"

#include <algorithm>
#include <optional>

#include "runtime/win32/window_text.h"
#include "runtime/window_host.h"

namespace runtime::win32 {
namespace {

// What a watched box keeps: its unit, and the edit class's own procedure,
// which every message goes on to.
struct Watched {
  UnitId unit;
  WNDPROC edit_procedure;
};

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

// A paste too long to show whole; false for a short one, which is the
// control's own. The paste is read where the clipboard holds it.
bool PastedLong(HWND edit, UnitId unit) {
  if (!OpenClipboard(edit)) return false;
  std::optional<std::u16string> shown;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      const std::u16string_view pasted(units);
      if (pasted.size() > kLongestShownBoxText) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const std::u16string before_paste = WindowText(edit);
        const std::u16string_view view(before_paste);
        const std::size_t cut = std::min<std::size_t>(start, view.size());
        shown = LongPaste(unit, view.substr(0, cut), pasted,
                          view.substr(std::clamp<std::size_t>(end, cut, view.size())));
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (!shown) return false;
  // The edit control tells its parent of the change, as for typing.
  SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(shown->c_str()));
  return true;
}

// What an edit of the user's pushed past what the box shows (typing at the
// end of a full box, a short paste) goes to the core, which keeps it unseen.
void KeepShown(HWND edit, UnitId unit) {
  const std::u16string text = WindowText(edit);
  const std::size_t shown = KeepShownOfBoxText(unit, text);
  if (shown == text.size()) return;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(text.substr(0, shown).c_str()));
  const auto within = [shown](DWORD at) {
    return static_cast<LPARAM>(std::min<std::size_t>(at, shown));
  };
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(within(start)), within(end));
}

LRESULT CALLBACK Watch(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 keeps it as an integer
  auto* watched = reinterpret_cast<Watched*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
  const UnitId unit = watched->unit;
  const bool changes = ChangesText(message, wparam);
  if (changes) {
    // The selection as the edit finds it; the core decides from it whether
    // the edit replaces all the box shows.
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    BoxSelectionChanged(unit, {.start = start,
                               .end = end,
                               .shown = static_cast<std::size_t>(GetWindowTextLengthW(edit))});
  }
  if (message == WM_PASTE && PastedLong(edit, unit)) return 0;
  const LRESULT result = CallWindowProcW(watched->edit_procedure, edit, message, wparam, lparam);
  if (changes) KeepShown(edit, unit);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(edit, GWLP_USERDATA, 0);
    delete watched;
  }
  return result;
}

}  // namespace

// The window procedure is replaced, not chained with SetWindowSubclass:
// that one looks its data up in the window's properties on every message,
// and under Wine each lookup is a round trip to the server (a caret's
// blink, each paint, each key), where the user data is read in process.
void WatchEdit(HWND edit, UnitId unit) {
  auto* watched = new Watched{unit, nullptr};
  SetWindowLongPtrW(edit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(watched));
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 keeps it as an integer
  watched->edit_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Watch)));
}

}  // namespace runtime::win32
