// Numbers as texts, independent of the process locale. A Chinese input method
// types full-width digits, signs and points; they read like their ASCII forms
// in both code pages the run time uses (UTF-8 and GBK).
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/values/values.h"

namespace runtime {
namespace {

// One character of the input, reduced to ASCII where it has a full-width twin.
struct Character {
  char ascii;  // 0 for anything that cannot be part of a number
  std::size_t length;
};

char FullWidthToAscii(unsigned int code_point) {
  if (code_point >= 0xFF10 && code_point <= 0xFF19)
    return static_cast<char>('0' + (code_point - 0xFF10));
  switch (code_point) {
    case 0xFF0B:
      return '+';
    case 0xFF0D:
      return '-';
    case 0xFF0E:
      return '.';
    case 0xFF25:
      return 'E';
    case 0xFF45:
      return 'e';
    case 0x3000:
      return ' ';
    default:
      return 0;
  }
}

Character NextCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(0) < 0x80) return {text[0], 1};
  // UTF-8: three-byte forms of the full-width block and the ideographic space.
  if (text.size() >= 3 && (byte(0) & 0xF0) == 0xE0 && (byte(1) & 0xC0) == 0x80 &&
      (byte(2) & 0xC0) == 0x80) {
    const unsigned int code_point =
        ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    return {FullWidthToAscii(code_point), 3};
  }
  // GBK: row 0xA3 holds the full-width ASCII forms; 0xA1A1 is the full-width space.
  if (text.size() >= 2) {
    if (byte(0) == 0xA3 && byte(1) >= 0xA1 && byte(1) <= 0xFE) {
      return {FullWidthToAscii(0xFF01 + (byte(1) - 0xA1)), 2};
    }
    if (byte(0) == 0xA1 && byte(1) == 0xA1) return {' ', 2};
  }
  return {0, 1};
}

// The input as ASCII, up to the first character that has no ASCII form;
// `whole` tells whether that was the end of the input.
std::string AsciiPrefix(std::string_view text, bool* whole = nullptr) {
  std::string ascii;
  while (!text.empty()) {
    const Character character = NextCharacter(text);
    if (character.ascii == 0) break;
    ascii.push_back(character.ascii);
    text.remove_prefix(character.length);
  }
  if (whole != nullptr) *whole = text.empty();
  return ascii;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

// The number a text starts with, or nullopt where it starts with none;
// `alone` tells whether nothing but spaces follows it.
std::optional<double> LeadingNumber(const char* text, bool* alone = nullptr) {
  if (text == nullptr) return std::nullopt;
  bool whole = false;
  const std::string ascii = AsciiPrefix(text, &whole);
  std::size_t at = 0;
  while (at < ascii.size() && (ascii[at] == ' ' || ascii[at] == '\t')) ++at;
  bool negative = false;
  if (at < ascii.size() && (ascii[at] == '+' || ascii[at] == '-')) negative = ascii[at++] == '-';

  // The longest prefix that forms a number: digits, a fraction, an exponent.
  const std::size_t start = at;
  std::size_t digits = 0;
  std::size_t leading_integer_digits = 0;
  bool seen_nonzero = false;
  while (at < ascii.size() && IsDigit(ascii[at])) {
    if (ascii[at] != '0') seen_nonzero = true;
    if (seen_nonzero) ++leading_integer_digits;
    ++at;
    ++digits;
  }
  // Zeros between the point and the first other digit of a number below 1.
  std::size_t leading_fraction_zeros = 0;
  const bool integer_part_nonzero = seen_nonzero;
  if (at < ascii.size() && ascii[at] == '.') {
    std::size_t after_point = at + 1;
    while (after_point < ascii.size() && IsDigit(ascii[after_point])) {
      if (ascii[after_point] != '0') seen_nonzero = true;
      if (!seen_nonzero) ++leading_fraction_zeros;
      ++after_point;
      ++digits;
    }
    if (digits != 0) at = after_point;
  }
  if (digits == 0) return std::nullopt;
  long long exponent = 0;
  if (at < ascii.size() && (ascii[at] == 'e' || ascii[at] == 'E')) {
    std::size_t exponent_at = at + 1;
    bool exponent_negative = false;
    if (exponent_at < ascii.size() && (ascii[exponent_at] == '+' || ascii[exponent_at] == '-')) {
      exponent_negative = ascii[exponent_at++] == '-';
    }
    if (exponent_at < ascii.size() && IsDigit(ascii[exponent_at])) {
      while (exponent_at < ascii.size() && IsDigit(ascii[exponent_at])) {
        if (exponent < 1'000'000'000'000) exponent = exponent * 10 + (ascii[exponent_at] - '0');
        ++exponent_at;
      }
      if (exponent_negative) exponent = -exponent;
      at = exponent_at;
    }
  }

  if (alone != nullptr) {
    std::size_t rest = at;
    while (rest < ascii.size() && (ascii[rest] == ' ' || ascii[rest] == '\t')) ++rest;
    *alone = whole && rest == ascii.size();
  }

  double magnitude = 0.0;
  const auto [end, error] = std::from_chars(ascii.data() + start, ascii.data() + at, magnitude,
                                            std::chars_format::general);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Past the double range: a large magnitude overflows, a tiny one is zero.
    // The decimal order of the first nonzero digit decides which.
    const long long order = integer_part_nonzero
                                ? static_cast<long long>(leading_integer_digits) + exponent
                                : exponent - static_cast<long long>(leading_fraction_zeros);
    const bool overflow = seen_nonzero && order > 0;
    magnitude = overflow ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

double TextToNumber(const char* text) { return LeadingNumber(text).value_or(0.0); }

bool TextHoldsNumber(const char* text) {
  bool alone = false;
  return LeadingNumber(text, &alone).has_value() && alone;
}

OwnedText NumberToText(double number) {
  char buffer[64];
  // The shortest text that reads back as the same double.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return NewText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

OwnedText NumberToText(std::int32_t number) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return NewText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

}  // namespace runtime
