// The Win32 floor for Tavrelle's start-up: a plain window with the same
// seventeen controls at the same places and no program behind them. With
// --exit-on-first-paint it ends once the window has painted.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <cwchar>

namespace {

// Set in WinMain before the window exists, then read by the window procedure.
bool exit_on_first_paint = false;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  if (message == WM_PAINT && exit_on_first_paint) {
    // The default handling comes first because it validates the window's dirty area; only then is
    // the quit message posted.
    const LRESULT result = DefWindowProcW(window, message, wparam, lparam);
    PostQuitMessage(0);
    return result;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
  exit_on_first_paint = std::strstr(command_line, "--exit-on-first-paint") != nullptr;
  INITCOMMONCONTROLSEX common_controls{sizeof common_controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common_controls);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = Procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"TavrelleFloor";
  RegisterClassExW(&window_class);
  HWND window = CreateWindowExW(0, L"TavrelleFloor", L"Tavrelle floor", WS_OVERLAPPEDWINDOW, 50, 50,
                                262, 239, nullptr, nullptr, instance, nullptr);
  struct Control {
    const wchar_t* class_name;
    int left, top, width, height;
    const wchar_t* caption;
  };
  const Control controls[] = {
      {L"BUTTON", 101, 141, 56, 24, L"设置"}, {L"BUTTON", 197, 103, 16, 16, L"="},
      {L"BUTTON", 197, 80, 16, 16, L"="},     {L"EDIT", 68, 103, 89, 16, L""},
      {L"EDIT", 69, 81, 89, 16, L""},         {L"STATIC", 33, 103, 40, 16, L"高度："},
      {L"STATIC", 32, 82, 40, 16, L"宽度："}, {L"BUTTON", 181, 60, 32, 16, L"查找"},
      {L"EDIT", 69, 60, 108, 16, L""},        {L"EDIT", 69, 39, 144, 16, L""},
      {L"STATIC", 32, 61, 40, 16, L"图标："}, {L"STATIC", 32, 40, 40, 16, L"标题："},
      {L"BUTTON", 164, 103, 16, 16, L"+"},    {L"BUTTON", 180, 103, 16, 16, L"-"},
      {L"BUTTON", 180, 81, 16, 16, L"-"},     {L"BUTTON", 164, 81, 16, 16, L"+"},
  };
  // Chinese captions want the system's message font, as in any dialog, in a
  // face that holds Chinese.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  metrics.lfMessageFont.lfCharSet = GB2312_CHARSET;
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  // The caption box has the keyboard, as in Tavrelle: its caret blinks in
  // both, and idling is compared with the same control focused.
  HWND caption_box = nullptr;
  for (const Control& control : controls) {
    HWND child = CreateWindowExW(0, control.class_name, control.caption,
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP, control.left, control.top,
                                 control.width, control.height, window, nullptr, instance, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (control.top == 39 && std::wcscmp(control.class_name, L"EDIT") == 0) caption_box = child;
  }
  ShowWindow(window, SW_SHOWNORMAL);
  SetFocus(caption_box);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
