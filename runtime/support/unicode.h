// UTF-8 and UTF-16, converted by hand: the same on every platform, and a
// text that is not valid UTF-8 still gives a UTF-16 text to show.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// Each byte that starts no valid UTF-8 sequence becomes U+FFFD.
bool IsValidUtf8(std::string_view text);
std::u16string Utf8ToUtf16Lenient(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8Lenient(std::u16string_view text);
// How many bytes of a UTF-8 text decode (leniently) to at most `units`
// UTF-16 units, ending on a character boundary.
std::size_t Utf8BytesForUnits(std::string_view text, std::size_t units);
// The length of the longest prefix that ends on a UTF-16 character boundary
// and has at most `units` units.
std::size_t Utf16PrefixLength(std::u16string_view text, std::size_t units);

}  // namespace runtime
