// Window icons from file bytes, decoded by the system's own icon API.
#pragma once

#include <windows.h>

#include <cstddef>

namespace runtime::win32 {

// An icon of `pixels` square from the image of an icon file (or a PNG) that
// fits it best; null if the bytes hold no usable picture. The caller destroys it.
HICON IconFromBytes(const unsigned char* bytes, std::size_t count, int pixels);

}  // namespace runtime::win32
