// Expected texts are written in the sources as UTF-8; the run time speaks its
// own code page (UTF-8 on Linux, the ANSI code page on Windows).
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/text/code_page.h"
#include "runtime/core/text/unicode.h"

namespace testing_support {

inline std::u16string Utf16(std::string_view utf8) { return runtime::Utf8ToUtf16Lenient(utf8); }

inline std::string Utf8(std::u16string_view wide) { return runtime::Utf16ToUtf8Lenient(wide); }

inline std::string InCodePage(std::string_view utf8) {
  return runtime::Utf16ToCodePage(Utf16(utf8)).value_or("<not in the code page>");
}

}  // namespace testing_support
