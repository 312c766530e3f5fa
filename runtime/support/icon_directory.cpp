/*
 * Checks icon, PNG and BMP headers by reading little-endian or big-endian fields at fixed offsets,
 * with the byte count tested before each read. ReadIconDirectory lists the usable pictures,
 * BestIconEntry picks an index into that list, and the Fits functions judge a picture's declared
 * size from its header alone. No pixel data is looked at.
 */
#include "runtime/support/icon_directory.h"

#include <cstdlib>
#include <cstring>

namespace runtime {
namespace {

std::uint32_t Little16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t Little32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t Big32(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

}  // namespace

std::optional<std::vector<IconEntry>> ReadIconDirectory(const unsigned char* bytes,
                                                        std::size_t count) {
  if (bytes == nullptr || count < 6 || Little16(bytes) != 0 || Little16(bytes + 2) != 1) {
    return std::nullopt;
  }
  // A directory may claim more entries than the file holds; only those
  // present are read.
  const std::size_t present = std::min<std::size_t>(Little16(bytes + 4), (count - 6) / 16);
  std::vector<IconEntry> entries;
  for (std::size_t i = 0; i < present; ++i) {
    const unsigned char* raw = bytes + 6 + 16 * i;
    // Sides are stored in one byte, where 0 means 256.
    const IconEntry entry{raw[0] == 0 ? 256u : raw[0], raw[1] == 0 ? 256u : raw[1],
                          Little16(raw + 6), Little32(raw + 8), Little32(raw + 12)};
    // Testing the offset first keeps the subtraction from wrapping. In 100 bytes, an entry of 20
    // at offset 90 is dropped, since only 10 remain. Dropped entries shift the later ones, so an
    // index in the result need not match the file's.
    if (entry.size == 0 || entry.offset > count || entry.size > count - entry.offset) continue;
    entries.push_back(entry);
  }
  return entries;
}

std::optional<std::size_t> BestIconEntry(const std::vector<IconEntry>& entries,
                                         std::uint32_t pixels) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!best) {
      best = i;
      continue;
    }
    const IconEntry& candidate = entries[i];
    const IconEntry& current = entries[*best];
    // Only widths are compared. For 20 pixels, widths 16, 32 and 48 give 32; for 64 pixels, where
    // none is large enough, they give 48. On a full tie the earlier entry stays.
    const bool candidate_fits = candidate.width >= pixels;
    const bool current_fits = current.width >= pixels;
    if (candidate_fits != current_fits) {
      if (candidate_fits) best = i;
    } else if (candidate.width != current.width) {
      if (candidate_fits ? candidate.width < current.width : candidate.width > current.width) {
        best = i;
      }
    } else if (candidate.bit_count > current.bit_count) {
      best = i;
    }
  }
  return best;
}

bool IsPng(const unsigned char* bytes, std::size_t count) {
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return count >= 24 && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool PngFits(const unsigned char* bytes, std::size_t count) {
  // A PNG opens with its 8-byte signature and a 4-byte chunk length, so the first chunk's type
  // stands at 12, its width at 16 and its height at 20.
  if (!IsPng(bytes, count) || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
  const std::uint32_t width = Big32(bytes + 16);
  const std::uint32_t height = Big32(bytes + 20);
  return width >= 1 && height >= 1 && width <= kLargestIconPicture && height <= kLargestIconPicture;
}

bool IconBitmapFits(const unsigned char* bytes, std::size_t count) {
  if (IsPng(bytes, count)) return PngFits(bytes, count);
  if (count < 40 || Little32(bytes) < 40) return false;
  const auto width = static_cast<std::int32_t>(Little32(bytes + 4));
  // An icon's bitmap is twice as high as its picture: the colours, then the mask.
  // Widened first: the magnitude of INT32_MIN does not fit 32 bits (a long
  // has only 32 on Windows).
  const std::int64_t height = static_cast<std::int32_t>(Little32(bytes + 8));
  return width >= 1 && width <= 256 && height != 0 && std::abs(height) <= 512;
}

bool BmpFileFits(const unsigned char* bytes, std::size_t count) {
  if (count < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t header_size = Little32(bytes + 14);
  // A header size that is neither 12 nor at least 40 leaves both sides 0, which the final test
  // rejects.
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (header_size == 12) {
    width = Little16(bytes + 18);
    height = Little16(bytes + 20);
  } else if (header_size >= 40) {
    width = static_cast<std::int32_t>(Little32(bytes + 18));
    height = static_cast<std::int32_t>(Little32(bytes + 22));
  }
  // A negative height marks a bitmap stored from the top row down, so its magnitude is what
  // counts.
  return width >= 1 && width <= kLargestIconPicture && height != 0 &&
         std::abs(height) <= kLargestIconPicture;
}

}  // namespace runtime
