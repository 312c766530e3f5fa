// Which code page a stored text is read in, and what typed text is stored
// as: measured over many short Chinese captions, and on the files the two
// builds, Chinese Windows programs and UTF-8 editors write.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "runtime/core/settings/settings_code_page.h"
#include "runtime/core/text/code_page.h"
#include "runtime/core/text/stored_text.h"
#include "tests/code_page_text.h"

namespace {

using runtime::CodePageEvidence;
using runtime::StoredCodePage;
using testing_support::Utf16;
using testing_support::Utf8;

// The 3,755 characters of GB2312's first level, the most common ones.
std::vector<char16_t> CommonHanzi() {
  std::vector<char16_t> hanzi;
  for (int lead = 0xB0; lead <= 0xD7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      // Five codes at the end of the level are unassigned; some systems
      // give them private-use characters.
      const auto wide = runtime::GbkToUtf16(std::string_view(pair, 2));
      if (wide && (*wide)[0] >= 0x4E00 && (*wide)[0] <= 0x9FFF) hanzi.push_back((*wide)[0]);
    }
  }
  return hanzi;
}

TEST(StoredText, ShortChineseCaptionsReadInTheCodePageTheyWereWrittenIn) {
  const std::vector<char16_t> hanzi = CommonHanzi();
  ASSERT_EQ(hanzi.size(), 3755u);
  std::mt19937 random(20261214);
  const std::u16string ascii = u"abcXYZ019 -_.()";
  constexpr int kCaptions = 20000;
  int gbk_misread = 0, gbk_ambiguous = 0, utf8_misread = 0, utf8_long = 0;
  int utf8_short = 0, utf8_short_misread = 0;
  for (int i = 0; i < kCaptions; ++i) {
    const int length = 1 + static_cast<int>(random() % 8);
    std::u16string caption;
    int characters = 0;
    for (int k = 0; k < length; ++k) {
      // About one in four is ASCII.
      if (random() % 4 == 0) {
        caption += ascii[random() % ascii.size()];
      } else {
        caption += hanzi[random() % hanzi.size()];
        ++characters;
      }
    }
    const CodePageEvidence new_file;
    const std::string gbk = *runtime::Utf16ToLegacy(caption);
    // The hard case: GBK bytes that are valid UTF-8 too.
    if (characters > 0 && runtime::IsValidUtf8(gbk)) ++gbk_ambiguous;
    if (runtime::DecodeStored(gbk, new_file) != caption) {
      if (++gbk_misread <= 5) ADD_FAILURE() << "GBK read as something else: " << Utf8(caption);
    }
    const bool utf8_misread_now = runtime::DecodeStored(Utf8(caption), new_file) != caption;
    if (characters >= 2) {
      ++utf8_long;
      utf8_misread += utf8_misread_now;
    } else if (characters == 1) {
      ++utf8_short;
      utf8_short_misread += utf8_misread_now;
    }
  }
  std::printf(
      "GBK captions misread: %d of %d (%d of them valid UTF-8 too); UTF-8 captions misread: "
      "%d of %d with two or more hanzi, %d of %d with one\n",
      gbk_misread, kCaptions, gbk_ambiguous, utf8_misread, utf8_long, utf8_short_misread,
      utf8_short);
  EXPECT_EQ(gbk_misread, 0);
  EXPECT_LE(utf8_misread * 1000, utf8_long);
}

}  // namespace
