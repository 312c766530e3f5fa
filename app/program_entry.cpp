/*
 * Starts from default floating-point settings, then registers the layout before loading the window
 * by its id.
 */
#include "runtime/program_entry.h"

#include <cfenv>

#include "app/main_window.h"
#include "ui/units.h"

namespace app {

void ProgramEntry() {
  std::fesetenv(FE_DFL_ENV);
  runtime::RegisterLayout(MainWindow());
  runtime::LoadWindow(ui::kMainWindowId);
  runtime::RunEventLoop();
  runtime::ExitProgram(0);
}

}  // namespace app
