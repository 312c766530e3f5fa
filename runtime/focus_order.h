#pragma once

#include <vector>

#include "runtime/layout.h"

namespace runtime {

// The units that take the keyboard focus, in the order it moves among them:
// row by row, left to right, as they stand on screen.
std::vector<const UnitRecord*> FocusOrder(const WindowLayout& layout);

}  // namespace runtime
