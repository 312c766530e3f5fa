/*
 * Holds the single RunTime and gives access to the window inside it, with test hooks into its
 * settings session.
 */
#include "runtime/core/run_time/run_time.h"
#include "runtime/test_door.h"

namespace runtime {

RunTime& TheRunTime() {
  // Built at the first call, so code that runs before main may use it too.
  static RunTime run_time;
  return run_time;
}

WindowModel* LoadedWindow() {
  std::optional<WindowModel>& window = TheRunTime().window;
  return window ? &*window : nullptr;
}

void ForgetWindowForTesting() { TheRunTime().window.reset(); }

bool WindowQuietForTesting() {
  WindowModel* window = LoadedWindow();
  // No window counts as quiet, whatever the settings session is doing.
  if (window == nullptr) return true;
  return window->Quiet() && !TheRunTime().settings.PendingWaitsForHolder() &&
         !TheRunTime().settings.SavesUnderWay() && BackendQuietForTesting();
}

SettingsCost SettingsCostForTesting() { return TheRunTime().settings.cost(); }

void SetBeforeRenameHookForTesting(void (*hook)()) {
  TheRunTime().settings.SetBeforeRenameForTesting(hook);
}

}  // namespace runtime
