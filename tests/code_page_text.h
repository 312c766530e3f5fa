// Expected texts are written in the sources as UTF-8; the run time speaks its
// own code page (UTF-8 on Linux, the ANSI code page on Windows).
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/text/code_page.h"

namespace testing_support {

inline std::u16string Utf16(std::string_view utf8) {
  std::u16string wide;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    if (code_point >= 0x10000) {
      wide.push_back(static_cast<char16_t>(0xD800 + ((code_point - 0x10000) >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + ((code_point - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(code_point));
    }
    i += length;
  }
  return wide;
}

inline std::string Utf8(std::u16string_view wide) {
  std::string bytes;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t code = wide[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < wide.size()) {
      code = 0x10000 + ((code - 0xD800) << 10) + (wide[++i] - 0xDC00);
    }
    if (code < 0x80) {
      bytes += static_cast<char>(code);
    } else if (code < 0x800) {
      bytes += static_cast<char>(0xC0 | (code >> 6));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      bytes += static_cast<char>(0xE0 | (code >> 12));
      bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (code >> 18));
      bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return bytes;
}

inline std::string InCodePage(std::string_view utf8) {
  return runtime::Utf16ToCodePage(Utf16(utf8)).value_or("<not in the code page>");
}

}  // namespace testing_support
