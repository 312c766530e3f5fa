// Which handler answers which event of which unit. Each list travels with its
// unit's record in the stored layout.
#pragma once

#include "ui/main_window_layout.h"

namespace app {

const ui::MainWindowEvents& MainWindowEventTable();

}  // namespace app
