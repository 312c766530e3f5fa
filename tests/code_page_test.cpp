// The platform's code-page conversions on texts that grow the most on the
// way: every output must hold the whole text, however long.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "runtime/support/code_page.h"

namespace {

std::string Repeated(std::string_view piece, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

std::u16string Repeated(std::u16string_view piece, std::size_t count) {
  std::u16string text;
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

struct GrowingText {
  const char* gbk;          // one character in GBK
  const char16_t* unicode;  // the same character
};

// 0x80 is the euro sign in GBK: one byte, three in UTF-8. A hanzi is two
// bytes in GBK, three in UTF-8.
constexpr GrowingText kGrowingTexts[] = {
    {"\x80", u"\u20AC"},
    {"\xb1\xea", u"\u6807"},
    {"a", u"a"},
};

TEST(CodePage, GbkTextOfAnyLengthConvertsWhole) {
  for (const GrowingText& text : kGrowingTexts) {
    for (const std::size_t count : {1u, 16u, 17u, 1000u, 100000u}) {
      SCOPED_TRACE(testing::Message() << std::u16string_view(text.unicode).size() << " unit(s) x "
                                      << count << ", first GBK byte " << +(text.gbk[0] & 0xFF));
      const std::string gbk = Repeated(text.gbk, count);
      const std::u16string expected = Repeated(text.unicode, count);
      EXPECT_EQ(runtime::GbkToUtf16(gbk), expected);
      const std::optional<std::string> in_code_page = runtime::GbkToCodePage(gbk);
      ASSERT_TRUE(in_code_page.has_value());
      EXPECT_EQ(runtime::CodePageToUtf16(*in_code_page), expected);
      const std::optional<std::string> back = runtime::Utf16ToLegacy(expected);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(runtime::LegacyToUtf16(*back), expected);
    }
  }
}

}  // namespace
