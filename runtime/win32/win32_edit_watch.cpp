#include "runtime/win32/win32_edit_watch.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

#include "runtime/core/window/long_paste.h"
#include "runtime/win32/window_text.h"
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

// The parts of the box's text after a long paste: what it shows and what
// follows unseen, built from the pieces straight away: a paste of megabytes
// is neither copied off the clipboard nor joined to be cut again.
struct PastedParts {
  std::u16string shown;
  std::u16string hidden;
};

PastedParts SplitPasted(std::u16string_view before, std::u16string_view pasted,
                        std::u16string_view after, std::u16string_view hidden_before) {
  const ShownOfPaste shown = ShownOfLongPaste(before, pasted);
  PastedParts parts;
  parts.shown.reserve(shown.before + shown.pasted);
  parts.shown.append(before.substr(0, shown.before));
  parts.shown.append(pasted.substr(0, shown.pasted));
  parts.hidden.reserve(before.size() - shown.before + pasted.size() - shown.pasted + after.size() +
                       hidden_before.size());
  parts.hidden.append(before.substr(shown.before));
  parts.hidden.append(pasted.substr(shown.pasted));
  parts.hidden.append(after);
  parts.hidden.append(hidden_before);
  return parts;
}

// A paste too long to show whole; false for a short one, which is the
// control's own.
bool PastedLong(HWND edit, EditState& state, bool whole) {
  if (!OpenClipboard(edit)) return false;
  std::optional<PastedParts> parts;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      const std::u16string_view pasted(units);
      if (pasted.size() > kLongestShownBoxText) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        const std::u16string shown = WindowText(edit);
        const std::u16string_view view(shown);
        const std::size_t cut = std::min<std::size_t>(start, view.size());
        parts = SplitPasted(view.substr(0, cut), pasted,
                            view.substr(std::clamp<std::size_t>(end, cut, view.size())),
                            whole ? std::u16string_view() : std::u16string_view(state.hidden));
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (!parts) return false;
  state.hidden = std::move(parts->hidden);
  // The edit control tells its parent of the change, as for typing.
  SetWindowTextW(edit, reinterpret_cast<const wchar_t*>(parts->shown.c_str()));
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
