// Looking through bytes eight at a time: captions of many megabytes are
// stepped over whole each time a file or a text is read, and some C run
// times search byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace runtime {

inline constexpr std::uint64_t kEveryByteOne = 0x0101010101010101ull;
inline constexpr std::uint64_t kEveryByteHighBit = 0x8080808080808080ull;

// Whether any byte of the word is `byte`.
constexpr bool WordHasByte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t differences = word ^ (kEveryByteOne * byte);
  return ((differences - kEveryByteOne) & ~differences & kEveryByteHighBit) != 0;
}

// The first byte at or after `at` for which `hits` holds, or npos.
// `word_may_hit` skips a word of eight bytes none of which can be one.
template <typename WordMayHit, typename Hits>
std::size_t ScanBytes(std::string_view text, std::size_t at, WordMayHit word_may_hit, Hits hits) {
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if (word_may_hit(word)) break;
  }
  for (; at < text.size(); ++at) {
    if (hits(static_cast<unsigned char>(text[at]))) return at;
  }
  return std::string_view::npos;
}

}  // namespace runtime
