// Icon headers are judged before any decoder sees them, the same on every
// platform: the bounds hold at the extremes of a 32-bit height too.
#include "runtime/support/icon_directory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

void PutLittle32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(IconDirectory, BitmapHeightsAreBoundedAtEveryExtreme) {
  const struct {
    std::int32_t height;
    bool icon_bitmap_fits;  // an icon's bitmap: twice the picture's height
    bool bmp_file_fits;
  } cases[] = {
      {INT32_MIN, false, false}, {INT32_MIN + 1, false, false},
      {-1025, false, false},     {-1024, false, true},
      {-513, false, true},       {-512, true, true},
      {-1, true, true},          {0, false, false},
      {1, true, true},           {512, true, true},
      {513, false, true},        {1024, false, true},
      {1025, false, false},      {INT32_MAX, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    std::vector<unsigned char> info(40, 0);
    PutLittle32(info, 0, 40);
    PutLittle32(info, 4, 32);
    PutLittle32(info, 8, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(runtime::IconBitmapFits(info.data(), info.size()), c.icon_bitmap_fits);

    std::vector<unsigned char> file(14 + 40, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittle32(file, 14, 40);
    PutLittle32(file, 18, 32);
    PutLittle32(file, 22, static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(runtime::BmpFileFits(file.data(), file.size()), c.bmp_file_fits);
  }
}

}  // namespace
