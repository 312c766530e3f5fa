/*
 * Pins down how the run time reads numbers from text and writes them back. Tables of ASCII, UTF-8
 * and GBK spellings go through TextToNumber and TextHoldsNumber, then NumberToText is checked
 * against fixed texts. The random test joins both directions: a finite double, written and read
 * again, must keep its 64 bits. A text from NumberToText belongs to its caller, who gives it back
 * through ReleaseValue.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "runtime/runtime.h"

namespace {

struct TextCase {
  const char* text;
  double number;
};

// Reading stops at the first byte that cannot extend the number: "1e+" gives 1 because an exponent
// without digits is left out, and "0x10" gives 0 because the x ends the prefix.
TEST(TextToNumber, ReadsTheLongestNumberPrefixInAsciiAndFullWidthForms) {
  const double kInf = std::numeric_limits<double>::infinity();
  const TextCase cases[] = {
      {"300", 300},
      {"300px", 300},
      {"  -3.9", -3.9},
      {"\t+1", 1},
      {"100.7", 100.7},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"2.5E-1x", 0.25},
      {"1e", 1},
      {"1e+", 1},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"x300", 0},
      {"0x10", 0},
      {"inf", 0},
      {"nan", 0},
      {"1e400", kInf},
      {"-1e400", -kInf},
      {"1e-400", 0},
      {"100e-400", 0},
      {"-1e-400", -0.0},
      {"0.001e400", kInf},
      // Tiny however it is spelled: the zeros after the point count too.
      {"0.0000000001e-330", 0},
      {"4294967396", 4294967396.0},
      // Full-width forms in UTF-8.
      {"３００", 300},
      {"－３．９", -3.9},
      {"＋１", 1},
      {"　２５０", 250},
      {"３00ｐｘ", 300},
      // The same in GBK.
      {"\xA3\xB3\xA3\xB0\xA3\xB0", 300},
      {"\xA3\xAD\xA3\xB3\xA3\xAE\xA3\xB9", -3.9},
      {"\xA3\xAB\xA3\xB1", 1},
      {"\xA1\xA1"
       "42",
       42},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    const double number = runtime::TextToNumber(c.text);
    // Bits are compared because == takes -0.0 and 0.0 as equal, and "-1e-400" must keep its sign
    // when it underflows.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(number), std::bit_cast<std::uint64_t>(c.number))
        << number;
  }
  EXPECT_EQ(runtime::TextToNumber(nullptr), 0.0);
  // About 1e-371, and about 1e+29 with the zeros before the point instead.
  EXPECT_EQ(runtime::TextToNumber(("0." + std::string(400, '0') + "1e30").c_str()), 0.0);
  EXPECT_EQ(runtime::TextToNumber(("-0." + std::string(400, '0') + "1e30").c_str()), 0.0);
  EXPECT_EQ(runtime::TextToNumber((std::string(400, '0') + "1e28").c_str()), 1e28);
}

// A size text applies only where it is a number with nothing but spaces
// around it; "12abc" and "0x1F4" leave the window as it is.
TEST(TextHoldsNumber, OnlyANumberAloneHoldsOne) {
  // Empty text gives 0 in TextToNumber but holds no number, which tells it from "0".
  const std::pair<const char*, bool> cases[] = {
      {"300", true},    {" -3.9 ", true}, {"0", true},
      {"1e3", true},    {"３００", true}, {"\xA3\xB3\xA3\xB0\xA3\xB0\xA1\xA1", true},
      {"", false},      {"   ", false},   {"abc", false},
      {"12abc", false}, {"0x1F4", false}, {"300px", false},
      {"300中", false}, {"nan", false},
  };
  for (const auto& [text, holds] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(runtime::TextHoldsNumber(text), holds);
  }
  EXPECT_FALSE(runtime::TextHoldsNumber(nullptr));
}

// Copies the bytes out before the release, after which the text may no longer be read.
std::string Take(runtime::OwnedText text) {
  std::string bytes = text;
  runtime::ReleaseValue(text);
  return bytes;
}

TEST(NumberToText, WritesShortTextsThatReadBackExactly) {
  EXPECT_EQ(Take(runtime::NumberToText(std::int32_t{300})), "300");
  EXPECT_EQ(Take(runtime::NumberToText(std::int32_t{-1})), "-1");
  EXPECT_EQ(Take(runtime::NumberToText(std::numeric_limits<std::int32_t>::min())), "-2147483648");
  EXPECT_EQ(Take(runtime::NumberToText(251.0)), "251");
  EXPECT_EQ(Take(runtime::NumberToText(101.7)), "101.7");
  EXPECT_EQ(Take(runtime::NumberToText(-0.5)), "-0.5");
  // Doubles between 64 and 128 are evenly spaced, so this sum is exact and equals the literal
  // 101.7.
  EXPECT_EQ(Take(runtime::NumberToText(100.7 + 1.0)), "101.7");
  EXPECT_EQ(Take(runtime::NumberToText(-1.0)), "-1");
  // This is 2^32 + 100: cut to 32 bits it would come out as 100.
  EXPECT_EQ(Take(runtime::NumberToText(4294967396.0)), "4294967396");
}

TEST(NumberToText, RoundTripsRandomDoubles) {
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
  for (int i = 0; i < 200000; ++i) {
    // Half spread over every bit pattern, half over the sizes people type.
    double number = i % 2 == 0 ? std::bit_cast<double>(random()) : ordinary(random);
    // Random bit patterns include infinities and NaNs, whose names TextToNumber reads as 0.
    if (!std::isfinite(number)) continue;
    runtime::OwnedText text = runtime::NumberToText(number);
    const double back = runtime::TextToNumber(text);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(number)) << text;
    runtime::ReleaseValue(text);
  }
}

}  // namespace
