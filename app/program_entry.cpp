#include "app/program_entry.h"

#include <cfenv>

#include "ui/main_window_layout.h"
#include "ui/units.h"

namespace app {

void ProgramEntry() {
  std::fesetenv(FE_DFL_ENV);
  runtime::RegisterLayout(ui::MainWindowLayout());
  runtime::LoadWindow(ui::kMainWindowId);
  runtime::RunEventLoop();
  runtime::ExitProgram(0);
}

}  // namespace app
