#include "runtime/win32/win32_retry_question.h"

#include <commctrl.h>

#include <string>

namespace runtime::win32 {
namespace {

constexpr int kRetryButton = 100;
constexpr int kCancelButton = 101;

using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// Task dialogs come with version 6 of the common controls, which the
// executable's manifest asks for; a process without it (a test program) has
// none, and gets the message box with the system's own button texts.
TaskDialogFunction TaskDialogIndirectFunction() {
  HMODULE controls = GetModuleHandleW(L"comctl32.dll");
  if (controls == nullptr) return nullptr;
  return reinterpret_cast<TaskDialogFunction>(
      reinterpret_cast<void*>(GetProcAddress(controls, "TaskDialogIndirect")));
}

}  // namespace

bool AskToRetry(HWND owner, std::u16string_view title, std::u16string_view message,
                std::u16string_view retry, std::u16string_view cancel) {
  const std::wstring wide_title(title.begin(), title.end());
  const std::wstring wide_message(message.begin(), message.end());
  const std::wstring wide_retry(retry.begin(), retry.end());
  const std::wstring wide_cancel(cancel.begin(), cancel.end());
  if (const TaskDialogFunction task_dialog = TaskDialogIndirectFunction()) {
    const TASKDIALOG_BUTTON buttons[] = {{kRetryButton, wide_retry.c_str()},
                                         {kCancelButton, wide_cancel.c_str()}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    // Escape and the close box answer as the cancel button does.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = wide_title.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = wide_message.c_str();
    config.cButtons = 2;
    config.pButtons = buttons;
    config.nDefaultButton = kRetryButton;
    int chosen = 0;
    if (SUCCEEDED(task_dialog(&config, &chosen, nullptr, nullptr))) return chosen == kRetryButton;
  }
  return MessageBoxW(owner, wide_message.c_str(), wide_title.c_str(),
                     MB_RETRYCANCEL | MB_ICONWARNING) == IDRETRY;
}

}  // namespace runtime::win32
