// ASCII reads as the same characters in every code page the program meets:
// a text of it needs no decision about how it was stored.
#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

// The first byte at or after `from` that is not ASCII, or npos.
std::size_t FindNonAscii(std::string_view text, std::size_t from = 0);
bool IsAscii(std::string_view text);
bool IsAscii(std::u16string_view text);

}  // namespace runtime
