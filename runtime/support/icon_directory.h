// Reading an icon file's directory and headers before anything is decoded,
// so that a hostile file costs bounded memory and time whatever decodes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace runtime {

// Larger pictures are no window icon.
inline constexpr std::uint32_t kLargestIconPicture = 1024;

struct IconEntry {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t bit_count;
  std::uint32_t size;
  std::uint32_t offset;
};

// The entries of an ICO file whose bytes lie inside the file; nullopt if the
// bytes are no icon file.
std::optional<std::vector<IconEntry>> ReadIconDirectory(const unsigned char* bytes,
                                                        std::size_t count);
// The entry that fits a square of `pixels` best: the smallest at least that
// large, else the largest; of equal sizes the deepest colours.
std::optional<std::size_t> BestIconEntry(const std::vector<IconEntry>& entries,
                                         std::uint32_t pixels);
bool IsPng(const unsigned char* bytes, std::size_t count);
// A PNG or an icon's bitmap whose header declares a picture small enough.
bool PngFits(const unsigned char* bytes, std::size_t count);
bool IconBitmapFits(const unsigned char* bytes, std::size_t count);
// A BMP file (with its file header) small enough to decode.
bool BmpFileFits(const unsigned char* bytes, std::size_t count);

}  // namespace runtime
