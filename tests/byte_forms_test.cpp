// The one scan that tells a text's forms: where ASCII ends, UTF-8 validity
// and GBK's byte structure, on the edges of both forms and next to long
// runs of ASCII, which the scan steps over a word at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "runtime/support/byte_forms.h"
#include "runtime/support/code_page.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

struct FormsCase {
  std::string text;
  std::size_t first_non_ascii;
  bool utf8;
  bool gbk_structure;
};

TEST(ByteForms, EdgesOfBothForms) {
  const std::string run(21, 'a');  // longer than two words of ASCII
  const FormsCase cases[] = {
      {"", kNone, true, true},
      {run, kNone, true, true},
      {"\xC2\x80", 0, true, true},
      {"\xC1\xBF", 0, false, true},          // overlong two-byte form
      {"\xE0\x9F\xBF", 0, false, false},     // overlong three-byte form, cut in GBK
      {"\xE0\xA0\x80", 0, true, true},       // U+0800; 0x80 alone in GBK
      {"\xED\x9F\xBF", 0, true, false},      // U+D7FF
      {"\xED\xA0\x80", 0, false, true},      // a surrogate
      {"\xF0\x8F\xBF\xBF", 0, false, true},  // overlong four-byte form
      {"\xF0\x90\x80\x80", 0, true, true},   // U+10000
      {"\xF4\x8F\xBF\xBF", 0, true, true},   // U+10FFFF
      {"\xF4\x90\x80\x80", 0, false, true},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0, false, true},  // no lead byte of UTF-8
      {"\xE4\xB8\xAD", 0, true, false},      // 中 in UTF-8: GBK's last lead is cut
      {"\xD6\xD0\xCE\xC4", 0, false, true},  // 中文 in GBK
      {"\x80", 0, false, true},              // the euro sign alone in GBK
      {"\xFF", 0, false, false},
      {"\x81\x40", 0, false, true},   // GBK's smallest trail
      {"\x81\x3F", 0, false, false},  // below it
      {"\x81\x7F", 0, false, false},  // the one hole in the trails
      {"\x81\xFE", 0, false, true},
      {"\x81\xFF", 0, false, false},
      {run + "\xD6", 21, false, false},       // a lead cut at the end in both
      {run + "\xD6" + run, 21, false, true},  // GBK's trail is ASCII, then a run
      {run + "\xE4\xB8" + run, 21, false, true},
      {run + "\xE4\xB8\xAD" + run + "\xE4\xB8\xAD", 21, true, false},
      {"x\xC3\xA9" + run + "\xC3\xA9", 1, true, true},
  };
  for (const FormsCase& c : cases) {
    const runtime::ByteForms forms = runtime::FormsOf(c.text);
    EXPECT_EQ(forms.first_non_ascii, c.first_non_ascii) << testing::PrintToString(c.text);
    EXPECT_EQ(forms.utf8, c.utf8) << testing::PrintToString(c.text);
    EXPECT_EQ(forms.gbk_structure, c.gbk_structure) << testing::PrintToString(c.text);
  }
}

// UTF-8 validity agrees with the decoder's own on texts of every kind of
// byte, ASCII runs among them.
TEST(ByteForms, Utf8ValidityAgreesWithTheDecoder) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> kind(0, 3), byte(0, 255), length(0, 40);
  const std::string pieces[] = {"\xE4\xB8\xAD", "\xC3\xA9", "\xF0\x9F\x98\x80", "abcdefghij"};
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) {
      if (kind(random) == 0) {
        text += static_cast<char>(byte(random));
      } else {
        text += pieces[kind(random)];
      }
    }
    ASSERT_EQ(runtime::FormsOf(text).utf8, runtime::IsValidUtf8(text))
        << testing::PrintToString(text);
  }
}

}  // namespace
