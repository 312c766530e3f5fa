// Start-up of the Windows program.
#include <windows.h>

#include "runtime/program_entry.h"

#ifdef TAVRELLE_BENCH_FIRST_PAINT
namespace {

// Benchmark builds only: the loop ends after the first paint of a window.
LRESULT CALLBACK QuitAfterFirstPaint(int code, WPARAM wparam, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes the message as an integer
  const auto* message = reinterpret_cast<const MSG*>(lparam);
  if (code == HC_ACTION && wparam == PM_REMOVE && message->message == WM_PAINT) {
    PostQuitMessage(0);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace
#endif

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
#ifdef TAVRELLE_BENCH_FIRST_PAINT
  SetWindowsHookExW(WH_GETMESSAGE, QuitAfterFirstPaint, nullptr, GetCurrentThreadId());
#endif
  app::ProgramEntry();
}
