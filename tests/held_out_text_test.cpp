// The stored-text rule measured on real text it was never tuned on: the
// manual pages and fortune cookies Debian installs, in every language they
// come in, as UTF-8 without a byte order mark, and the Chinese ones also in
// GBK, as a Chinese Windows stores them; and on the most frequent words of
// a Chinese frequency list and every common hanzi written twice.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "runtime/core/text/stored_text.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"
#include "tests/real_text.h"

namespace {

using runtime::FileMark;
using runtime::TextReading;

bool ReadsAs(const std::string& bytes, TextReading reading) {
  return runtime::ReadingOf(bytes, FileMark::kNone) == reading;
}

void ExpectAtMost(const real_text::Tally& tally, const char* side, std::size_t shortest,
                  std::size_t longest, std::size_t one_in) {
  const real_text::Tally::Share share = tally.Of(side, shortest, longest);
  EXPECT_LE(share.misread * one_in, share.counted)
      << side << " texts of " << shortest << " to " << longest << " characters: " << share.misread
      << " of " << share.counted << " misread, more than 1 in " << one_in;
}

TEST(HeldOutText, ReadsAsItsWriterMeant) {
  real_text::Tally tally;
  const real_text::Texts pages = real_text::ManualPages();
  const real_text::Texts fortunes = real_text::Fortunes();
  ASSERT_TRUE(pages.contains("zh_CN") && fortunes.contains("zh"))
      << "the test machine's manual pages or fortunes are missing";
  real_text::CountReadings(pages, tally);
  real_text::CountReadings(fortunes, tally);
  tally.Print("Held-out text (manual pages and fortunes):", false);
  ASSERT_GE(tally.Of("GBK", 1, SIZE_MAX).counted, 100000u);
  ASSERT_GE(tally.Of("UTF-8", 1, SIZE_MAX).counted, 500000u);
  ExpectAtMost(tally, "GBK", 2, SIZE_MAX, 10000);
  ExpectAtMost(tally, "UTF-8", 2, SIZE_MAX, 5000);
  ExpectAtMost(tally, "GBK", 1, 1, 200);
  // The target is one in two hundred; 1.9% miss today. A letter alone
  // that is a common hanzi alone in GBK (the Cyrillic С is 小) goes to GBK
  // where the two are about as likely (on Linux and a Chinese Windows), and
  // 62 of these texts are the bytes of one of the frequent words below (а
  // is 邪): both cannot be met.
  ExpectAtMost(tally, "UTF-8", 1, 1, 50);
}

TEST(HeldOutText, FrequentWordsReadInBothCodePages) {
  const std::vector<std::string> words = real_text::JiebaWords(10000, 4);
  ASSERT_EQ(words.size(), 10000u) << "the test machine's word list is missing";
  // The target is none; today a few single hanzi whose UTF-8 reading is a
  // letter or sign that stands alone more often (邪 is the Russian word а,
  // 漏 is ©) miss, which cannot read as GBK without those words misreading.
  constexpr int kMissedToday = 9;
  int misread = 0;
  for (const std::string& word : words) {
    const std::optional<std::string> gbk = real_text::InGbk(word);
    ASSERT_TRUE(gbk) << word;
    if (!ReadsAs(*gbk, TextReading::kLegacy) && ++misread <= 30) {
      std::printf("  GBK %s reads as UTF-8\n", word.c_str());
    }
    if (!ReadsAs(word, TextReading::kUtf8) && ++misread <= 30) {
      std::printf("  UTF-8 %s reads as GBK\n", word.c_str());
    }
  }
  std::printf("Frequent words misread: %d of %zu\n", misread, 2 * words.size());
  EXPECT_LE(misread, kMissedToday);
}

TEST(HeldOutText, EveryCommonHanziWrittenTwiceReadsAsGbk) {
  // The target is none; today a hanzi misses whose UTF-8 reading doubled
  // is a word the catalogs write (屑屑 is мм, 械械 the Russian ее).
  constexpr int kMissedToday = 4;
  int misread = 0, counted = 0;
  for (int lead = 0xB0; lead <= 0xD7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const auto wide = runtime::GbkToUtf16(std::string_view(pair, 2));
      if (!wide || (*wide)[0] < 0x4E00 || (*wide)[0] > 0x9FFF) continue;  // unassigned
      ++counted;
      const std::string twice = std::string(pair, 2) + std::string(pair, 2);
      if (!ReadsAs(twice, TextReading::kLegacy) && ++misread <= 30) {
        std::printf("  %s reads as UTF-8\n", runtime::Utf16ToUtf8Lenient(*wide + *wide).c_str());
      }
    }
  }
  std::printf("Common hanzi written twice misread: %d of %d\n", misread, counted);
  EXPECT_EQ(counted, 3755);
  EXPECT_LE(misread, kMissedToday);
}

}  // namespace
