#pragma once

#include <vector>

#include "runtime/layout.h"

namespace runtime {

// The units that take the keyboard focus, in the order it moves among them:
// row by row, left to right, as they stand on screen. Units whose rectangles
// overlap vertically share a row, however far apart their tops are.
std::vector<const UnitRecord*> FocusOrder(const WindowLayout& layout);

// The controls in the order a backend creates them: the focus order, with
// the label that names an edit box placed just before it (where Windows'
// accessibility finds an edit box's name), then every other control. The
// window's own record is not among them.
std::vector<const UnitRecord*> CreationOrder(const WindowLayout& layout);

}  // namespace runtime
