// Expected texts are written in the sources as UTF-8; the run time speaks its
// own code page (UTF-8 on Linux, the ANSI code page on Windows).
#pragma once

#include <string>
#include <string_view>

#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace testing_support {

inline std::u16string Utf16(std::string_view utf8) { return runtime::Utf8ToUtf16Lenient(utf8); }

inline std::string Utf8(std::u16string_view wide) { return runtime::Utf16ToUtf8Lenient(wide); }

inline std::string InCodePage(std::string_view utf8) {
  return runtime::Utf16ToCodePage(Utf16(utf8)).value_or("<not in the code page>");
}

// A text in the system's ANSI code page, as typed text is stored in a file
// without a byte order mark: GBK on Linux and a Chinese Windows, UTF-8 on a
// UTF-8 Windows.
inline std::string InAnsi(std::string_view utf8) {
  if (runtime::AnsiIsUtf8()) return std::string(utf8);
  return runtime::Utf16ToLegacy(Utf16(utf8)).value_or("<not in the code page>");
}

// A text as a new file takes it: in UTF-8 on Linux, where programs and
// editors read files so; in the ANSI code page on Windows, whose profile
// functions read files so.
inline std::string InNewFile(std::string_view utf8) {
  if (!runtime::OthersReadFilesInAnsi()) return std::string(utf8);
  return InAnsi(utf8);
}

// A file's text as UTF-16LE behind its byte order mark.
inline std::string Utf16LeFile(std::string_view utf8) {
  std::string file = "\xFF\xFE";
  for (const char16_t unit : Utf16(utf8)) {
    file.push_back(static_cast<char>(unit & 0xFF));
    file.push_back(static_cast<char>(unit >> 8));
  }
  return file;
}

}  // namespace testing_support
