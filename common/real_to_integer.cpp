#include "common/real_to_integer.h"

#include <bit>
#include <cfenv>
#include <cmath>
#include <limits>

namespace common {

std::int64_t RealToInteger(double real) {
  constexpr std::int64_t kInvalid = std::numeric_limits<std::int64_t>::min();
  // Test the bits, not the value: even a comparison with a NaN may raise the
  // invalid-operation exception.
  const auto bits = std::bit_cast<std::uint64_t>(real);
  constexpr std::uint64_t kExponentMask = 0x7FF0000000000000ull;
  if ((bits & kExponentMask) == kExponentMask) return kInvalid;

  // Built with -frounding-math, so the conversion stays between the two
  // switches of the rounding mode.
  const int saved_mode = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  // nearbyint never raises the inexact exception, unlike a plain conversion.
  const double truncated = std::nearbyint(real);
  std::fesetround(saved_mode);

  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (truncated >= kTwoTo63 || truncated < -kTwoTo63) return kInvalid;
  return static_cast<std::int64_t>(truncated);
}

std::int32_t LowSigned32(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

}  // namespace common
