/*
 * Runs a table of doubles through RealToInteger under each of the four rounding modes, then passes
 * each result to LowSigned32. The conversion must truncate toward zero, leave the caller's
 * rounding mode alone and raise no floating-point exception.
 */
#include "common/real_to_integer.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

using common::LowSigned32;
using common::RealToInteger;

// The result for NaN, the infinities and whatever lies outside the 64-bit range; its low 32 bits
// are zero, so the window receives 0.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct Case {
  double real;
  std::int64_t integer;
  std::int32_t window;  // the low 32 bits, as the window receives them
};

// 4294967396 is 2^32 + 100, so its low half is 100; 2^31 sets only the sign bit of the low half
// and becomes the smallest 32-bit value.
const Case kCases[] = {
    {250.9, 250, 250},
    {-3.9, -3, -3},
    {-0.5, 0, 0},
    {100.7, 100, 100},
    {2147483648.0, 2147483648LL, std::numeric_limits<std::int32_t>::min()},
    {4294967396.0, 4294967396LL, 100},
    {9223372036854774784.0, 9223372036854774784LL, -1024},  // the largest double below 2^63
    {-9223372036854775808.0, kMin, 0},                      // -2^63 itself fits
    {9223372036854775808.0, kMin, 0},                       // 2^63 does not
    {-9223372036854777856.0, kMin, 0},
    {1e308, kMin, 0},
    {std::numeric_limits<double>::infinity(), kMin, 0},
    {-std::numeric_limits<double>::infinity(), kMin, 0},
    {std::numeric_limits<double>::quiet_NaN(), kMin, 0},
    {std::numeric_limits<double>::signaling_NaN(), kMin, 0},
    {std::numeric_limits<double>::denorm_min(), 0, 0},
};

TEST(RealToInteger, TruncatesUnderEveryRoundingModeWithoutRaisingExceptions) {
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " value " << c.real);
      ASSERT_EQ(std::fesetround(mode), 0);
      // Flags stay set until cleared, so one left by earlier work would be blamed on the
      // conversion.
      std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
      // Trapped: any exception raised would end the test with SIGFPE.
      feenableexcept(FE_ALL_EXCEPT);
#endif
      const std::int64_t integer = RealToInteger(c.real);
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
      // Traps go off before the checks and the next trace message, whose own arithmetic may raise
      // flags.
      fedisableexcept(FE_ALL_EXCEPT);
#endif
      EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
      EXPECT_EQ(std::fegetround(), mode) << "the rounding mode was not restored";
      EXPECT_EQ(integer, c.integer);
      EXPECT_EQ(LowSigned32(integer), c.window);
    }
  }
  // The rounding mode outlives the test and would otherwise affect later ones on this thread.
  std::fesetround(FE_TONEAREST);
}

}  // namespace
