// The main window's layout with the event table's handlers in its records:
// what the program registers with the run time.
#pragma once

#include "runtime/layout.h"

namespace app {

const runtime::WindowLayout& MainWindow();

}  // namespace app
