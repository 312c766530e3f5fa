// The stored-text rule measured on the text it was tuned on: the
// translations of the gettext catalogs installed under /usr/share/locale,
// read from the .mo files themselves, and Debian's translated
// documentation. Every text, as UTF-8 without a byte order mark, must read
// as UTF-8; the simplified Chinese ones, as a Chinese Windows stores them in
// GBK, must read as GBK.
#include <gtest/gtest.h>

#include "tests/real_text.h"

namespace {

TEST(Translations, ReadAsTheirTranslatorsWroteThem) {
  const real_text::Texts languages = real_text::Catalogs();
  ASSERT_GE(languages.size(), 50u) << "the test machine's catalogs are missing";
  ASSERT_TRUE(languages.contains("zh_CN"));
  real_text::Tally tally;
  real_text::CountReadings(languages, tally);
  tally.Print("Tuning text (gettext catalogs):", true);
  real_text::Tally documentation;
  real_text::CountReadings(real_text::Documentation(), documentation);
  documentation.Print("Tuning text (Debian's translated documentation):", true);
  const real_text::Tally::Share prose_utf8 = documentation.Of("UTF-8", 2, SIZE_MAX);
  const real_text::Tally::Share prose_gbk = documentation.Of("GBK", 2, SIZE_MAX);
  ASSERT_GE(prose_utf8.counted, 200000u) << "the test machine's documentation is missing";
  ASSERT_GE(prose_gbk.counted, 30000u);
  EXPECT_LE(prose_utf8.misread * 5000, prose_utf8.counted);
  EXPECT_LE(prose_gbk.misread * 10000, prose_gbk.counted);
  const real_text::Tally::Share utf8 = tally.Of("UTF-8", 2, SIZE_MAX);
  const real_text::Tally::Share gbk = tally.Of("GBK", 2, SIZE_MAX);
  ASSERT_GE(utf8.counted, 500000u);
  ASSERT_GE(gbk.counted, 30000u);
  EXPECT_LE(utf8.misread * 5000, utf8.counted);
  EXPECT_LE(gbk.misread * 10000, gbk.counted);
}

}  // namespace
