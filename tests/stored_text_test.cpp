// Which code page a stored text is read in, and what typed text is stored
// as: measured over many short Chinese captions, and on the files the two
// builds, Chinese Windows programs and UTF-8 editors write.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "runtime/core/text/stored_text.h"
#include "runtime/support/code_page.h"
#include "tests/code_page_text.h"

namespace {

using runtime::FileMark;
using runtime::TextReading;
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

// How a file without a byte order mark reads a text.
std::u16string ReadWithoutMark(std::string_view bytes) {
  return runtime::Decode(bytes, runtime::ReadingOf(bytes, FileMark::kNone));
}

// Runs of ASCII are stepped over several bytes at a time: a byte that
// breaks UTF-8, or a character that keeps it, counts wherever it falls.
TEST(StoredText, Utf8IsJudgedWhereverItsFirstNonAsciiByteFalls) {
  for (std::size_t at = 0; at <= 24; ++at) {
    SCOPED_TRACE(at);
    const std::string before(at, 'a');
    const std::string after(at % 9, 'b');
    EXPECT_TRUE(runtime::IsValidUtf8(before + "é" + after + "中" + after));
    EXPECT_FALSE(runtime::IsValidUtf8(before + "\xFF" + after));
    EXPECT_FALSE(runtime::IsValidUtf8(before + "é" + after + "\xE4\xB8"));  // cut short
    EXPECT_FALSE(runtime::IsValidUtf8(before + "\xD6\xD0" + after));        // GBK 中
  }
}

TEST(StoredText, ShortChineseCaptionsReadInTheCodePageTheyWereWrittenIn) {
  const std::vector<char16_t> hanzi = CommonHanzi();
  ASSERT_EQ(hanzi.size(), 3755u);
  std::mt19937 random(20261214);
  const std::u16string ascii = u"abcXYZ019 -_.()";
  constexpr int kCaptions = 20000;
  int gbk_misread = 0, gbk_ambiguous = 0, gbk_latin_words = 0, utf8_misread = 0, utf8_long = 0;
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
    const std::string gbk = *runtime::Utf16ToLegacy(caption);
    // The hard case: GBK bytes that are valid UTF-8 too.
    if (characters > 0 && runtime::IsValidUtf8(gbk)) ++gbk_ambiguous;
    const std::u16string read = ReadWithoutMark(gbk);
    if (read != caption) {
      // Bytes that are, letter for letter, a Latin word with an accent, a
      // hanzi beside or between its letters ("a疟b" is "aűb", "X霉" is
      // "Xù"): read as the word, as a Latin word must be.
      if (std::all_of(read.begin(), read.end(), [](char16_t c) { return c < 0x2B0; })) {
        std::printf("  GBK caption %s is the Latin word %s\n", Utf8(caption).c_str(),
                    Utf8(read).c_str());
        ++gbk_latin_words;
      } else if (++gbk_misread <= 5) {
        std::printf("  GBK read as something else: %s as %s\n", Utf8(caption).c_str(),
                    Utf8(read).c_str());
      }
    }
    const bool utf8_misread_now = ReadWithoutMark(Utf8(caption)) != caption;
    if (characters >= 2) {
      ++utf8_long;
      utf8_misread += utf8_misread_now;
    } else if (characters == 1) {
      ++utf8_short;
      utf8_short_misread += utf8_misread_now;
    }
  }
  std::printf(
      "GBK captions misread: %d of %d, and %d read as the Latin word their bytes are (%d of them "
      "valid UTF-8 too); UTF-8 captions misread: %d of %d with two or more hanzi, %d of %d with "
      "one\n",
      gbk_misread, kCaptions, gbk_latin_words, gbk_ambiguous, utf8_misread, utf8_long,
      utf8_short_misread, utf8_short);
  // Random hanzi are rare ones as often as common ones, and alone a rare
  // one loses to a common letter of another alphabet (谓 alone is the Greek
  // ν); real Chinese text misreads far less (HeldOutText).
  // Where the system's code page is UTF-8, what is about as likely in both
  // reads as UTF-8, as the system's own programs write it.
  const bool ties_to_utf8 = runtime::AnsiIsUtf8();
  const int one_in = ties_to_utf8 ? 100 : 1000;
  EXPECT_LE(gbk_misread * one_in, kCaptions) << "at most one in " << one_in;
  // Captions of random letters around a hanzi are Latin words often; real
  // Chinese text is not (see HeldOutText).
  const int words_one_in = ties_to_utf8 ? 200 : 400;
  EXPECT_LE(gbk_latin_words * words_one_in, kCaptions) << "at most one in " << words_one_in;
  EXPECT_LE(utf8_misread * 1000, utf8_long);
}

// Random words of a script, one to four to a caption.
class Words {
 public:
  explicit Words(unsigned seed) : random_(seed) {}

  std::size_t Below(std::size_t bound) { return random_() % bound; }
  bool OneIn(int n) { return Below(static_cast<std::size_t>(n)) == 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& from) {
    return from[Below(from.size())];
  }
  // Letters, most of them plain ASCII, some with the language's accents; a
  // capital only first.
  // Word lengths as running text has them, two to ten letters.
  int WordLength() {
    static const int lengths[] = {2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5,
                                  5, 5, 6, 6, 6, 7, 7, 8, 8, 9, 10};
    return lengths[Below(std::size(lengths))];
  }
  std::u16string Latin(const std::u16string& small, const std::u16string& capitals) {
    const int length = WordLength();
    std::u16string word;
    for (int i = 0; i < length; ++i) {
      word += OneIn(6) ? small[Below(small.size())] : static_cast<char16_t>(u'a' + Below(26));
    }
    if (OneIn(3)) {
      word[0] =
          OneIn(6) ? capitals[Below(capitals.size())] : static_cast<char16_t>(u'A' + Below(26));
    }
    return word;
  }
  std::u16string FromAlphabet(char16_t first, char16_t last, int shortest, int longest) {
    const int lengths = longest - shortest + 1;
    const int length = shortest + static_cast<int>(Below(static_cast<std::size_t>(lengths)));
    std::u16string word;
    for (int i = 0; i < length; ++i)
      word += static_cast<char16_t>(first + Below(last - first + 1u));
    return word;
  }
  std::u16string Capitalized(std::u16string word) {
    if (!OneIn(3) || word.empty()) return word;
    char16_t& c = word[0];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (c >= 0x430 && c <= 0x44F) c = static_cast<char16_t>(c - 32);                // Cyrillic
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) c = static_cast<char16_t>(c - 32);  // Greek
    return word;
  }
  std::u16string Caption(const std::function<std::u16string()>& word) {
    std::u16string caption = word();
    for (int more = static_cast<int>(Below(4)); more > 0; --more) caption += u' ' + word();
    return caption;
  }

 private:
  std::mt19937 random_;
};

std::u16string PinyinWord(Words& words) {
  static const std::vector<std::u16string> initials = {
      u"",  u"b", u"p", u"m",  u"f",  u"d",  u"t", u"n", u"l", u"g", u"k", u"h",
      u"j", u"q", u"x", u"zh", u"ch", u"sh", u"r", u"z", u"c", u"s", u"y", u"w"};
  // Finals, with the place of the vowel that takes the tone mark.
  static const std::vector<std::pair<std::u16string, int>> finals = {
      {u"a", 0},   {u"o", 0},   {u"e", 0},   {u"i", 0},   {u"u", 0},    {u"ü", 0},
      {u"ai", 0},  {u"ei", 0},  {u"ao", 0},  {u"ou", 0},  {u"an", 0},   {u"en", 0},
      {u"ang", 0}, {u"eng", 0}, {u"ong", 0}, {u"ia", 1},  {u"ie", 1},   {u"iao", 1},
      {u"iu", 1},  {u"ian", 1}, {u"in", 0},  {u"ing", 0}, {u"iang", 1}, {u"ua", 1},
      {u"uo", 1},  {u"uai", 1}, {u"ui", 1},  {u"uan", 1}, {u"un", 0},   {u"üe", 1}};
  static const std::u16string plain = u"aeiouü";
  static const std::u16string marked[4] = {u"āēīōūǖ", u"áéíóúǘ", u"ǎěǐǒǔǚ", u"àèìòùǜ"};
  std::u16string word;
  // Most words of Chinese have two syllables.
  static const int counts[] = {1, 2, 2, 2, 3};
  for (int syllables = counts[words.Below(std::size(counts))]; syllables > 0; --syllables) {
    auto [final_, at] = words.Pick(finals);
    const std::size_t tone = words.Below(5);  // the fifth is the neutral tone
    if (tone < 4) final_[at] = marked[tone][plain.find(final_[at])];
    word += words.Pick(initials) + final_;
  }
  return words.Capitalized(word);
}

std::u16string VietnameseWord(Words& words) {
  static const std::vector<std::u16string> initials = {
      u"b", u"c", u"d", u"đ", u"g",  u"h",  u"k",  u"l",  u"m",  u"n",  u"p",  u"q",  u"r",
      u"s", u"t", u"v", u"x", u"ch", u"gh", u"kh", u"ng", u"nh", u"ph", u"th", u"tr", u""};
  static const std::u16string vowels =
      u"aaăâeêioôơuưyàáảãạằắẳẵặầấẩẫậèéẻẽẹềếểễệìíỉĩịòóỏõọồốổỗộờớởỡợùúủũụừứửữựỳýỷỹỵ";
  static const std::vector<std::u16string> finals = {u"",   u"c", u"ch", u"m", u"n", u"ng",
                                                     u"nh", u"p", u"t",  u"i", u"o", u"u"};
  std::u16string word = words.Pick(initials);
  for (int count = 1 + static_cast<int>(words.Below(2)); count > 0; --count) {
    word += vowels[words.Below(vowels.size())];
  }
  return words.Capitalized(word + words.Pick(finals));
}

std::u16string ChineseWord(Words& words, const std::vector<char16_t>& hanzi) {
  std::u16string word;
  for (int count = 1 + static_cast<int>(words.Below(4)); count > 0; --count) {
    word += hanzi[words.Below(hanzi.size())];
  }
  return word;
}

// UTF-8 captions of each script, as a Linux editor or the program writes them
// into a file without a byte order mark, read back as written.
TEST(StoredText, Utf8CaptionsOfEveryScriptReadBackAsWritten) {
  const std::vector<char16_t> hanzi = CommonHanzi();
  Words words(20261215);
  struct Script {
    const char* name;
    std::function<std::u16string()> word;
  };
  // Each language's small letters with accents, and its capitals.
  const std::vector<std::pair<std::u16string, std::u16string>> languages = {
      {u"äöüß", u"ÄÖÜ"},      {u"éèêàâçîïôûùëœ", u"ÉÈÀÇ"},
      {u"áéíóúñü", u"ÁÉÑ"},   {u"ãõáéíóúâêôçà", u"ÁÉÓÂ"},
      {u"ąćęłńóśźż", u"ŁŚŻ"}, {u"áčďéěíňóřšťúůýž", u"ČŠŽŘ"},
      {u"çğıöşü", u"ÇŞİÖÜ"},  {u"æøå", u"ÆØÅ"},
      {u"áéíóöőúüű", u"ÁÉÖÜ"}};
  const Script scripts[] = {
      {"Latin with diacritics",
       [&] {
         const auto& [small, capitals] = words.Pick(languages);
         return words.Latin(small, capitals);
       }},
      {"pinyin with tone marks", [&] { return PinyinWord(words); }},
      {"Cyrillic",
       [&] {
         std::u16string word = words.FromAlphabet(u'а', u'я', 2, 10);
         if (words.OneIn(10)) word[words.Below(word.size())] = u'ё';
         return words.Capitalized(word);
       }},
      {"Greek",
       [&] {
         std::u16string word = words.FromAlphabet(u'α', u'ω', 2, 10);
         std::replace(word.begin(), word.end(), u'ς', u'σ');  // final sigma ends words only
         if (words.OneIn(2)) word[words.Below(word.size())] = u"άέήίόύώ"[words.Below(7)];
         return words.Capitalized(word);
       }},
      {"Hebrew", [&] { return words.FromAlphabet(u'א', u'ת', 2, 7); }},
      {"Arabic", [&] { return words.FromAlphabet(u'ا', u'ي', 2, 8); }},
      {"Vietnamese", [&] { return VietnameseWord(words); }},
      {"Chinese", [&] { return ChineseWord(words, hanzi); }},
      {"Japanese",
       [&] {
         std::u16string word = words.FromAlphabet(u'ぁ', u'ん', 1, 4);
         if (words.OneIn(2)) word = words.FromAlphabet(u'ァ', u'ヶ', 2, 5);
         if (words.OneIn(2)) word = ChineseWord(words, hanzi) + word;
         return word;
       }},
      {"Korean",
       [&] {
         // Syllables Korean writes often.
         static const std::u16string common =
             u"가나다라마바사아자차카타파하고노도로모보소오조초코토포호구누두루무부수우주"
             u"추투후그는을를이기니디리미비시지치키티피한국어서울람대학교생활문화음식간늘"
             u"내일우리말글정부회의경제사회세계시장영화사진전화번호주소이름친구가족집방";
         std::u16string word;
         for (int count = 1 + static_cast<int>(words.Below(4)); count > 0; --count) {
           word += common[words.Below(common.size())];
         }
         return word;
       }},
  };
  constexpr int kCaptions = 10000;
  for (const Script& script : scripts) {
    // A caption of one word of two letters, one accented, is the same bytes
    // as a GBK caption of a Latin letter and a hanzi ("Xù" is "X霉"): those
    // captions are counted on their own.
    int misread = 0, counted = 0, two_letters = 0, two_letters_misread = 0;
    for (int i = 0; i < kCaptions; ++i) {
      const std::u16string caption = words.Caption(script.word);
      const bool wrong = ReadWithoutMark(Utf8(caption)) != caption;
      if (caption.size() <= 2) {
        ++two_letters;
        two_letters_misread += wrong;
        continue;
      }
      ++counted;
      if (!wrong) continue;
      if (++misread <= 3) std::printf("  %s misread: %s\n", script.name, Utf8(caption).c_str());
    }
    std::printf("UTF-8 %s: %d of %d misread; %d of %d captions of two letters\n", script.name,
                misread, counted, two_letters_misread, two_letters);
    // Random letters double and cluster as no language does ("ææqææ"); real
    // text misreads far less (HeldOutText, Translations).
    EXPECT_LE(misread * 250, counted) << script.name;
  }
}

}  // namespace
