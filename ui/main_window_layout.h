// The main window as stored data, one record per unit in the stored order.
#pragma once

#include "runtime/layout.h"

namespace ui {

const runtime::WindowLayout& MainWindowLayout();

}  // namespace ui
