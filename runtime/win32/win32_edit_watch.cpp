#include "runtime/win32/win32_edit_watch.h"

#include <commctrl.h>

#include <algorithm>

#include "runtime/core/text/unicode.h"
#include "runtime/window_host.h"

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

std::u16string TextOf(HWND edit) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

std::u16string ClipboardText(HWND owner) {
  std::u16string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      text = units;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// A paste too long to show whole; false for a short one, which is the
// control's own.
bool PastedLong(HWND edit, EditState& state, bool whole) {
  const std::u16string pasted = ClipboardText(edit);
  if (pasted.size() <= kLongestShownBoxText) return false;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::u16string shown = TextOf(edit);
  if (whole) state.hidden.clear();
  std::u16string text =
      shown.substr(0, start) + pasted + shown.substr(std::min<std::size_t>(end, shown.size()));
  const std::size_t visible = Utf16PrefixLength(text, kLongestShownBoxText);
  state.hidden.insert(0, text, visible);
  text.resize(visible);
  // The edit control tells its parent of the change, as for typing.
  SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(text.c_str()));
  return true;
}

LRESULT CALLBACK Watch(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                       DWORD_PTR data) {
  auto& state = *reinterpret_cast<EditState*>(data);
  const bool changes = ChangesText(message, wparam);
  bool whole = false;
  if (changes) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(edit));
    whole = length > 0 && start == 0 && end == length;
    if (whole) {
      state.replaced_whole = true;
      state.hidden.clear();
    }
  }
  if (message == WM_PASTE && PastedLong(edit, state, whole)) return 0;
  const LRESULT result = DefSubclassProc(edit, message, wparam, lparam);
  if (changes && GetWindowTextLengthW(edit) == 0) {
    state.replaced_whole = true;
    state.hidden.clear();
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, Watch, kSubclassId);
  return result;
}

}  // namespace

void WatchEdit(HWND edit, EditState* state) {
  SetWindowSubclass(edit, Watch, kSubclassId, reinterpret_cast<DWORD_PTR>(state));
}

}  // namespace runtime::win32
