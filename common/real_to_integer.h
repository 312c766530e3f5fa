#pragma once

#include <cstdint>

namespace common {

// Truncates toward zero whatever the rounding mode; NaN, infinities and values
// outside the signed 64-bit range give INT64_MIN. Raises no floating-point
// exception.
std::int64_t RealToInteger(double real);

// The window takes 32-bit sizes: the low half of a converted number, read as
// signed.
std::int32_t LowSigned32(std::int64_t value);

}  // namespace common
