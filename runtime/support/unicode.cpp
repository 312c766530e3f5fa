/*
 * Decodes UTF-8 one sequence at a time through DecodeOne, which the validity check, the conversion
 * to UTF-16 and the byte count share, so they agree on what is valid. A length of 0 marks a bad
 * byte: the check fails there, while the lenient functions count it as one unit and go on at the
 * next byte.
 */
#include "runtime/support/unicode.h"

#include "runtime/support/ascii.h"
#include "runtime/support/code_page.h"

namespace runtime {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// The code point of the valid UTF-8 sequence at `at` and its length, or a
// length of 0.
std::pair<char32_t, std::size_t> DecodeOne(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code_point = 0;
  // C0 and C1 could only begin overlong forms, and F5 upwards only values above U+10FFFF, so none
  // of them is accepted as a lead.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07u;
  } else {
    return {0, 0};
  }
  if (at + length > text.size()) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {0, 0};
    // Each following byte adds six bits: E4 B8 AD goes from 4 to 0x138 to 0x4E2D.
    code_point = (code_point << 6) | (next & 0x3Fu);
  }
  // Refuses what the lead byte alone cannot rule out: values written longer than needed, such as
  // E0 80 80, surrogates, and values past the end of Unicode.
  if ((length == 3 && code_point < 0x800) || (length == 4 && code_point < 0x10000) ||
      (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF) {
    return {0, 0};
  }
  return {code_point, length};
}

}  // namespace

// Runs of ASCII are stepped over eight bytes at a time: a caption of many
// megabytes is checked each time the settings file is looked through.
bool IsValidUtf8(std::string_view text) {
  // FindNonAscii gives npos when only ASCII is left, which also ends the loop.
  for (std::size_t at = FindNonAscii(text); at < text.size();) {
    const std::size_t length = DecodeOne(text, at).second;
    if (length == 0) return false;
    at = FindNonAscii(text, at + length);
  }
  return true;
}

std::u16string Utf8ToUtf16Lenient(std::string_view text) {
  std::u16string wide;
  // Enough for any input, as no sequence gives more units than it has bytes.
  wide.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto [code_point, length] = DecodeOne(text, at);
    if (length == 0) {
      wide.push_back(kReplacement);
      ++at;
      continue;
    }
    if (code_point >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: its upper ten bits give D83D and its lower ten DE00.
      wide.push_back(static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(code_point));
    }
    at += length;
  }
  return wide;
}

std::string Utf16ToUtf8Lenient(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t code_point = text[at];
    if (code_point >= 0xD800 && code_point <= 0xDFFF) {
      const bool paired = code_point <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
                          text[at + 1] <= 0xDFFF;
      // The increment consumes the low surrogate along with the high one; a lone surrogate uses up
      // just itself.
      code_point = paired ? 0x10000 + ((code_point - 0xD800) << 10) + (text[++at] - 0xDC00)
                          : char32_t{kReplacement};
    }
    if (code_point < 0x80) {
      bytes.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
      bytes.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
      bytes.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
  }
  return bytes;
}

std::size_t Utf8BytesForUnits(std::string_view text, std::size_t units) {
  std::size_t at = 0;
  for (std::size_t counted = 0; at < text.size();) {
    const auto [code_point, length] = DecodeOne(text, at);
    const std::size_t width = length != 0 && code_point >= 0x10000 ? 2 : 1;
    // A character of two units is taken whole or not at all: for "a" followed by U+1F600, a limit
    // of 2 gives 1 byte and a limit of 3 gives 5.
    if (counted + width > units) break;
    counted += width;
    at += length == 0 ? 1 : length;
  }
  return at;
}

std::size_t Utf16PrefixLength(std::u16string_view text, std::size_t units) {
  if (units >= text.size()) return text.size();
  // A high surrogate at the cut would lose its pair.
  if (units > 0 && text[units - 1] >= 0xD800 && text[units - 1] <= 0xDBFF) return units - 1;
  return units;
}

}  // namespace runtime
