/*
 * ASCII bytes have their high bit clear, so eight of them are passed in one test, whatever the
 * machine's byte order; the byte test then finds the exact position.
 */
#include "runtime/support/ascii.h"

#include <cstdint>

#include "runtime/support/byte_scan.h"

namespace runtime {

std::size_t FindNonAscii(std::string_view text, std::size_t from) {
  return ScanBytes(
      text, from, [](std::uint64_t word) { return (word & kEveryByteHighBit) != 0; },
      [](unsigned char byte) { return byte >= 0x80; });
}

bool IsAscii(std::string_view text) { return FindNonAscii(text) == std::string_view::npos; }

bool IsAscii(std::u16string_view text) {
  for (const char16_t unit : text) {
    if (unit >= 0x80) return false;
  }
  return true;
}

}  // namespace runtime
