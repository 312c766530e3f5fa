#include "runtime/core/settings/fingerprint.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// A file read a piece at a time is fingerprinted as the whole would be,
// wherever its pieces end: around the 32-byte blocks above all.
TEST(FingerprintOfPieces, EqualsTheFingerprintOfTheWholeForEverySplit) {
  std::string bytes;
  for (int i = 0; i < 101; ++i) bytes += static_cast<char>(i * 37 + 11);
  for (std::size_t size = 0; size <= bytes.size(); ++size) {
    const std::string_view whole(bytes.data(), size);
    for (std::size_t first = 0; first <= size; ++first) {
      for (std::size_t second = first; second <= size; second += 7) {
        runtime::FingerprintOfPieces pieces(size);
        pieces.Add(whole.substr(0, first));
        pieces.Add(whole.substr(first, second - first));
        pieces.Add(whole.substr(second));
        ASSERT_EQ(pieces.Finish(), runtime::Fingerprint(whole))
            << size << " bytes in pieces ending at " << first << " and " << second;
      }
    }
  }
}

}  // namespace
