#include "runtime/core/run_time/run_time.h"

namespace runtime {

RunTime& TheRunTime() {
  static RunTime run_time;
  return run_time;
}

WindowModel* LoadedWindow() {
  std::optional<WindowModel>& window = TheRunTime().window;
  return window ? &*window : nullptr;
}

SettingsCost SettingsCostForTesting() { return TheRunTime().settings.cost(); }

}  // namespace runtime
