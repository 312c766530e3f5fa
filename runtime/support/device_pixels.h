// The one rounding rule between 96-DPI units and device pixels, for the
// window, its frame and its controls alike: halves round away from zero.
// At any scale of 1 or more a size in units comes back unchanged from its
// device pixels.
#pragma once

#include <cmath>

namespace runtime {

inline int ToDevicePixels(int units, double scale) {
  return static_cast<int>(std::lround(units * scale));
}

inline int ToUnits(int device_pixels, double scale) {
  return static_cast<int>(std::lround(device_pixels / scale));
}

inline double ScaleOfDpi(unsigned dpi) { return dpi / 96.0; }

}  // namespace runtime
