// Where the window may be: its whole frame on the work area of its screen
// (the desktop less its panels and task bar), so its caption bar and close
// button can always be reached, whatever size the program gives it.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/window_host.h"

namespace runtime {

// A width or height the program writes, as the window is given it: no
// larger than the work area's (where there is a screen), and within the
// backend's smallest and the largest outer size (where the backend has
// limits).
std::int32_t LimitOuterSize(std::int32_t size, std::optional<std::int32_t> smallest,
                            std::optional<std::int32_t> work_area_size);
// Whether LimitOuterSize gives less than `size` only because the work area
// is smaller: a window on a larger screen would take that size.
bool LimitedOnlyByWorkArea(std::int32_t size, std::optional<std::int32_t> smallest,
                           std::optional<std::int32_t> work_area_size);
// The outer top-left corner nearest `at` at which a window of that outer
// size lies wholly on the work area (at its top-left where it is larger).
ScreenPoint PlaceOnWorkArea(ScreenPoint at, std::int32_t width, std::int32_t height,
                            const ScreenRect& area);

}  // namespace runtime
