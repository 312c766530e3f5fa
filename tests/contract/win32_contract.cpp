// The contract on the Win32 backend, in-process on a real display (under
// Wine on Linux).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "app/main_window.h"
#include "backend_driver.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"
#include "runtime/win32/win32_host.h"
#include "tests/code_page_text.h"
#include "ui/units.h"

namespace contract {
namespace {

using runtime::win32::TheWin32Host;

std::string Utf8(const std::wstring& wide) {
  return testing_support::Utf8(std::u16string(wide.begin(), wide.end()));
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Handles the messages there are, waiting up to `at_most` for one to come
// when there are none; whether any came.
bool PumpMessages(DWORD at_most) {
  MSG message;
  bool handled = false;
  if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
    MsgWaitForMultipleObjectsEx(0, nullptr, at_most, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    handled = true;
  }
  return handled;
}

// Under Wine the window manager answers each resize or move in turn; until
// the last answer is in, the window may pass through an earlier size. Pumps
// until a wait brings no message and leaves the window's rectangle as it
// was, at most two seconds.
void PumpUntilAtRest(HWND window) {
  const DWORD started = GetTickCount();
  for (;;) {
    RECT before{};
    GetWindowRect(window, &before);
    const bool handled = PumpMessages(50);
    RECT after{};
    GetWindowRect(window, &after);
    if ((!handled && EqualRect(&before, &after)) || GetTickCount() - started > 2000) return;
  }
}

// The next dialog's answer, given from a timer that runs inside its modal loop.
std::optional<std::wstring> next_answer;

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowW(L"#32770", L"选择图标文件");
  if (dialog == nullptr) return;
  KillTimer(nullptr, timer);
  if (!next_answer) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // The file name box: the explorer-style dialog's combo box, or the older
  // dialog's edit box.
  HWND name = GetDlgItem(dialog, 0x47C);
  if (name != nullptr) {
    if (HWND inner = FindWindowExW(name, nullptr, L"Edit", nullptr)) name = inner;
  } else {
    name = GetDlgItem(dialog, 0x480);
  }
  SetWindowTextW(name, next_answer->c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// The next retry question's answer, given from a timer that runs inside its
// modal loop: the button that shows this text is pressed. Wine draws a task
// dialog's buttons as child windows of their own, which a test can read.
std::wstring retry_answer;

BOOL CALLBACK PressButtonNamed(HWND child, LPARAM found) {
  wchar_t text[64] = {};
  GetWindowTextW(child, text, 64);
  if (retry_answer != text) return TRUE;
  *reinterpret_cast<HWND*>(found) = child;
  return FALSE;
}

void CALLBACK AnswerRetryQuestion(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = FindWindowW(nullptr, L"\u8bbe\u7f6e\u672a\u4fdd\u5b58");  // 设置未保存
  if (box == nullptr || !IsWindowVisible(box)) return;
  KillTimer(nullptr, timer);
  HWND button = nullptr;
  EnumChildWindows(box, PressButtonNamed, reinterpret_cast<LPARAM>(&button));
  if (button != nullptr) {
    PostMessageW(button, BM_CLICK, 0, 0);
  } else {
    PostMessageW(box, WM_CLOSE, 0, 0);
  }
}

class Win32Driver final : public BackendDriver {
 public:
  void Load() override {
    // Run with another ANSI code page, the suite checks it got it.
    if (const char* expected = std::getenv("TAVRELLE_EXPECTED_ACP")) {
      ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
    }
    runtime::LoadWindow(ui::kMainWindowId);
    PumpUntilAtRest(TheWin32Host().Window());
    runtime::DeliverPendingEvents();
  }
  // The window paints within LoadWindow; only the program's event loop
  // would deliver the events after that, and it is not run here.
  void LoadUnpainted() override { runtime::LoadWindow(ui::kMainWindowId); }
  void Unload() override { TheWin32Host().DestroyWindowForTesting(); }
  void PumpEvents() override { PumpUntilAtRest(TheWin32Host().Window()); }
  std::optional<std::string> Unsupported(Feature) override { return std::nullopt; }

  std::string ShownText(runtime::UnitId unit) override {
    HWND window = Handle(unit);
    return window == nullptr ? std::string() : Utf8(TextOf(window));
  }
  std::optional<runtime::UnitRect> ShownRect(runtime::UnitId unit) override {
    HWND control = TheWin32Host().ControlWindow(unit);
    if (control == nullptr || !IsWindowVisible(control) || !IsWindowEnabled(control)) {
      return std::nullopt;
    }
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, TheWin32Host().Window(), reinterpret_cast<POINT*>(&rect), 2);
    const int dpi = Dpi();
    return runtime::UnitRect{MulDiv(rect.left, 96, dpi), MulDiv(rect.top, 96, dpi),
                             MulDiv(rect.right - rect.left, 96, dpi),
                             MulDiv(rect.bottom - rect.top, 96, dpi)};
  }
  std::vector<runtime::UnitId> FocusChain() override {
    HWND window = TheWin32Host().Window();
    HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
    std::vector<runtime::UnitId> chain;
    HWND control = first;
    do {
      chain.push_back(UnitOf(control));
      control = GetNextDlgTabItem(window, control, FALSE);
    } while (control != nullptr && control != first && chain.size() < 100);
    return chain;
  }
  bool TakesFocus(runtime::UnitId unit) override {
    return (GetWindowLongW(TheWin32Host().ControlWindow(unit), GWL_STYLE) & WS_TABSTOP) != 0;
  }
  runtime::UnitId Focused() override { return UnitOf(GetFocus()); }
  std::uint32_t PixelAt(int x, int y) override {
    HWND window = TheWin32Host().Window();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // A label also repaints on its own (uncovered, or its text set), after
    // the box beside it.
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[16] = {};
      GetClassNameW(child, name, 16);
      if (_wcsicmp(name, L"Static") == 0) {
        RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      }
    }
    PumpUntilAtRest(window);
    // The window as the screen shows it: the controls drawn over it.
    POINT point{MulDiv(x, Dpi(), 96), MulDiv(y, Dpi(), 96)};
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  }
  bool ShowsProgramIcon() override {
    return SendMessageW(TheWin32Host().Window(), WM_GETICON, ICON_BIG, 0) != 0;
  }
  void TypeAtEnd(runtime::UnitId box, std::string_view text) override {
    HWND edit = TheWin32Host().ControlWindow(box);
    SetFocus(edit);
    const LPARAM end = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    for (char16_t unit : testing_support::Utf16(text)) {
      SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(unit), 0);
    }
  }
  void TypeOverSelection(runtime::UnitId box, std::size_t start, std::size_t end,
                         std::string_view text) override {
    HWND edit = TheWin32Host().ControlWindow(box);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    if (text.empty()) {
      SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 0);
      return;
    }
    for (const char c : text) SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
  }
  void PasteAtEnd(runtime::UnitId box, std::string_view text) override {
    HWND edit = TheWin32Host().ControlWindow(box);
    const std::u16string units = testing_support::Utf16(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (units.size() + 1) * sizeof(char16_t));
    auto* copy = static_cast<char16_t*>(GlobalLock(memory));
    std::copy(units.begin(), units.end(), copy);
    copy[units.size()] = u'\0';
    GlobalUnlock(memory);
    ASSERT_TRUE(OpenClipboard(TheWin32Host().Window()));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SetFocus(edit);
    const LPARAM end = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(edit, WM_PASTE, 0, 0);
  }
  void Click(runtime::UnitId button) override {
    SendMessageW(TheWin32Host().ControlWindow(button), BM_CLICK, 0, 0);
  }
  void PressEnter(runtime::UnitId button, bool keypad) override {
    HWND control = TheWin32Host().ControlWindow(button);
    SetFocus(control);
    // As the program's message loop hands the key to the dialog manager.
    MSG key{};
    key.hwnd = control;
    key.message = WM_KEYDOWN;
    key.wParam = VK_RETURN;
    key.lParam = keypad ? (1 | (1 << 24)) : 1;  // the keypad's Enter is an extended key
    if (!TheWin32Host().TakeDialogKey(key)) DispatchMessageW(&key);
  }
  void HoldEnter(runtime::UnitId button, int repeats) override {
    HWND control = TheWin32Host().ControlWindow(button);
    SetFocus(control);
    // Each repeat has the key down before it (bit 30); the release has
    // bits 30 and 31.
    for (int press = 0; press <= repeats; ++press) {
      MSG key{control, WM_KEYDOWN, VK_RETURN, press > 0 ? 1 | (1 << 30) : 1, 0, {}};
      if (!TheWin32Host().TakeDialogKey(key)) DispatchMessageW(&key);
    }
    MSG release{control, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(1 | (3u << 30)), 0, {}};
    if (!TheWin32Host().TakeDialogKey(release)) DispatchMessageW(&release);
  }
  void AnswerNextRetryQuestion(std::string button) override {
    const std::u16string wide = runtime::Utf8ToUtf16Lenient(button);
    retry_answer.assign(wide.begin(), wide.end());
    SetTimer(nullptr, 0, 50, AnswerRetryQuestion);
  }
  void AnswerNextDialog(std::optional<std::string> file) override {
    next_answer.reset();
    if (file) {
      // The tests give paths in UTF-8, or in the code page.
      const std::u16string wide = runtime::IsValidUtf8(*file)
                                      ? runtime::Utf8ToUtf16Lenient(*file)
                                      : runtime::CodePageToUtf16(*file).value();
      next_answer = std::wstring(wide.begin(), wide.end());
    }
    SetTimer(nullptr, 0, 50, AnswerDialog);
  }

 private:
  static HWND Handle(runtime::UnitId unit) {
    return unit == ui::kMainWindow ? TheWin32Host().Window() : TheWin32Host().ControlWindow(unit);
  }
  static runtime::UnitId UnitOf(HWND control) {
    for (const runtime::UnitRecord& record : app::MainWindow().units) {
      if (TheWin32Host().ControlWindow(record.unit) == control) return record.unit;
    }
    return 0;
  }
  static int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
  }
};

}  // namespace

BackendDriver& Driver() {
  static Win32Driver driver;
  return driver;
}

}  // namespace contract
