#include "runtime/core/text/ascii.h"

#include <cstdint>
#include <cstring>

namespace runtime {

// Eight bytes at a time: a caption of many megabytes is looked at whole.
std::size_t FindNonAscii(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t at = from;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) >= 0x80) return at;
  }
  return std::string_view::npos;
}

bool IsAscii(std::string_view text) { return FindNonAscii(text) == std::string_view::npos; }

bool IsAscii(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit >= 0x80) return false;
  }
  return true;
}

}  // namespace runtime
