// Conversions between the run time's code page (UTF-8 on Linux, the system
// ANSI code page on Windows), GBK and UTF-16, using the platform's own
// converters. Each gives nullopt for bytes that are not valid in the source.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

std::optional<std::u16string> CodePageToUtf16(std::string_view text);
std::optional<std::string> Utf16ToCodePage(std::u16string_view text);
std::optional<std::u16string> GbkToUtf16(std::string_view text);
std::optional<std::string> GbkToCodePage(std::string_view text);
// GBK in the code page even where it cannot hold every character: those are
// written as the system's own conversion writes them.
std::string GbkToCodePageBestFit(std::string_view text);
bool IsValidUtf8(std::string_view text);

// The legacy code page a stored text may be in instead of UTF-8: GBK, the
// settings format's own, or on Windows the ANSI code page unless that is
// UTF-8 itself.
std::optional<std::u16string> LegacyToUtf16(std::string_view text);
// Bytes the code page cannot decode show as U+FFFD.
std::u16string LegacyToUtf16Lenient(std::string_view text);
// nullopt when the code page cannot carry every character.
std::optional<std::string> Utf16ToLegacy(std::u16string_view text);
// Whether the legacy code page is GBK (on Linux always; on Windows where the
// ANSI code page is 936 or UTF-8).
bool LegacyIsGbk();
// Whether the system's ANSI code page is UTF-8 (Windows' 65001); where it
// is not, it is the legacy code page (on Linux, GBK).
bool AnsiIsUtf8();
// How other programs read a settings file without a byte order mark: on
// Windows its profile functions read it in the ANSI code page (and know no
// mark but UTF-16LE's); on Linux programs and editors read it as UTF-8.
bool OthersReadFilesInAnsi();

}  // namespace runtime
