/*
 * Builds the main window's layout once, from the event table.
 */
#include "app/main_window.h"

#include "app/event_table.h"
#include "ui/main_window_layout.h"
#include "ui/units.h"

namespace app {

const runtime::WindowLayout& MainWindow() {
  // Must come before layout, which is constructed from it.
  static const ui::MainWindowRecords records = ui::MainWindowLayout(MainWindowEventTable());
  static const runtime::WindowLayout layout{ui::kMainWindowId, records};
  return layout;
}

}  // namespace app
