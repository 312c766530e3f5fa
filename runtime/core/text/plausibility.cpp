#include "runtime/core/text/plausibility.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "runtime/core/text/common_hanzi.h"

namespace runtime {
namespace {

bool InLevel(const std::array<std::uint64_t, 328>& level, char32_t c) {
  const char32_t bit = c - kCommonHanziFirst;
  return ((level[bit / 64] >> (bit % 64)) & 1u) != 0;
}

// The writing systems a word keeps to. Kana and hanzi write one language
// together; digits and marks go with any.
enum class Script { kNone, kLatin, kGreek, kCyrillic, kHebrew, kArabic, kCjk, kHangul, kOther };

struct Character {
  Script script = Script::kNone;
  double cost = 0;       // how unlikely the character is on its own
  bool in_word = true;   // false for spaces, punctuation and symbols
  bool mark = false;     // combines with the letter before it
  bool small = false;    // a small letter outside ASCII
  bool capital = false;  // a capital letter
};

Character Classify(char32_t c) {
  const auto letter = [](Script script, double cost) { return Character{script, cost}; };
  const auto symbol = [](double cost) { return Character{Script::kNone, cost, false}; };
  if (c < 0x80) {
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (alpha) return {Script::kLatin, 0, true, false, false, c <= 'Z'};
    return digit ? letter(Script::kNone, 0) : symbol(0);
  }
  if (c < 0xA0) return symbol(4);  // controls
  if (c < 0xC0 || c == 0xD7 || c == 0xF7) return symbol(2);
  const auto small = [](double cost) { return Character{Script::kLatin, cost, true, false, true}; };
  if (c < 0xE0) return {Script::kLatin, 1, true, false, false, true};          // Latin-1 capitals
  if (c < 0x100) return small(c == 0xF0 || c == 0xFE || c == 0xFF ? 2 : 0.5);  // é, ö, ñ, ...
  if (c < 0x180 || c == 0x1A1 || c == 0x1B0) {
    // Latin extended A, and Vietnamese ơ ư: the letters languages write
    // every day, small and capital.
    constexpr std::u16string_view kSmall = u"āăąćčďđēėęěğĩīįıłńňōőœřśşšţťũūůűźżžơư";
    constexpr std::u16string_view kCapital = u"ĂĄĆČĎĘĚĞİŁŃŇŐŘŚŞŠŢŤŮŰŹŻŽ";
    const auto unit = static_cast<char16_t>(c);
    if (kSmall.find(unit) != kSmall.npos) return small(0.5);
    // Letters of few languages: ħ, ŧ, ĳ, ...
    return letter(Script::kLatin, kCapital.find(unit) != kCapital.npos ? 0.5 : 2);
  }
  if (c == 0x1CE || c == 0x1D0 || c == 0x1D2 || c == 0x1D4 || c == 0x1DA || c == 0x1DC) {
    return small(0.5);  // pinyin's ǎ ǐ ǒ ǔ ǚ ǜ
  }
  if ((c >= 0x1CD && c <= 0x1DC) || (c >= 0x218 && c <= 0x21B) || c == 0x1A0 || c == 0x1AF) {
    return letter(Script::kLatin, 1);  // their capitals, Romanian ș ț, Ơ Ư
  }
  if (c < 0x250) return letter(Script::kLatin, 5);    // the rest of Latin extended B
  if (c < 0x300) return letter(Script::kOther, 3.5);  // IPA, modifier letters
  if (c < 0x370) {
    // Combining marks: the accents of decomposed text, and rarer ones.
    const bool common = c <= 0x30C || c == 0x323 || c == 0x327 || c == 0x328;
    return {Script::kNone, common ? 2.0 : 4.0, true, true};
  }
  if (c < 0x400) {
    if (c >= 0x3AC && c <= 0x3CE) return {Script::kGreek, 1, true, false, true};
    if (c > 0x3CE) return letter(Script::kGreek, 3);  // archaic letters and symbols
    return {Script::kGreek, 1, true, false, false, c >= 0x386 && c <= 0x3AB};
  }
  if (c < 0x430) return {Script::kCyrillic, 1, true, false, false, true};
  if (c < 0x460) return {Script::kCyrillic, 1, true, false, true};
  if (c < 0x530) return letter(Script::kCyrillic, 2.5);  // historic and other languages' letters
  if (c < 0x590) return letter(Script::kOther, 3.5);     // Armenian
  if (c < 0x5D0) return letter(Script::kHebrew, 2.5);    // points, only ever on Hebrew letters
  if (c < 0x5EB) return letter(Script::kHebrew, 1);
  if (c < 0x600) return letter(Script::kHebrew, 2.5);
  if (c >= 0x620 && c < 0x64B) return letter(Script::kArabic, 1);
  if (c >= 0x64B && c < 0x660) return letter(Script::kArabic, 2);  // vowel marks, likewise
  if (c < 0x700) return letter(Script::kArabic, 2.5);
  if (c < 0x1E00) return letter(Script::kOther, 3.5);
  if (c >= 0x1EA0 && c < 0x1EFA) return small(0.5);  // Vietnamese
  if (c < 0x1F00) return letter(Script::kLatin, 1);
  if (c < 0x2000) return letter(Script::kGreek, 2.5);
  if (c < 0x2070) return symbol(1);                // dashes, quotes, ellipsis
  if (c < 0x3000) return symbol(2);                // symbols, arrows, box drawing
  if (c < 0x3040) return symbol(0);                // CJK punctuation
  if (c < 0x3100) return letter(Script::kCjk, 1);  // kana
  if (c < 0x3400) return symbol(2);
  if (c < 0x4E00) return letter(Script::kCjk, 3);  // extension A
  if (c < 0xA000) {
    if (InLevel(kHanziLevel1, c)) return letter(Script::kCjk, 0);
    return letter(Script::kCjk, InLevel(kHanziLevel2, c) ? 1 : 3);
  }
  if (c < 0xAC00) return letter(Script::kOther, 3.5);  // Yi, ...
  if (c < 0xD7A4) return letter(Script::kHangul, 1);
  if (c < 0xF900) return letter(Script::kOther, 4);   // private use, ...
  if (c < 0xFB00) return letter(Script::kCjk, 3);     // compatibility ideographs
  if (c >= 0xFE30 && c < 0xFE50) return symbol(1);    // CJK compatibility forms
  if (c >= 0xFF00 && c < 0xFFF0) return symbol(0);    // full-width forms
  if (c < 0x10000) return symbol(4);                  // U+FFFD among them
  if (c >= 0x1F000 && c < 0x1FB00) return symbol(1);  // emoji
  if (c >= 0x20000 && c < 0x40000) return letter(Script::kCjk, 3);
  return letter(Script::kOther, 3);
}

// What a change of script between neighbouring letters of one word costs.
// Latin letters touch hanzi in real captions ("QQ音乐"); hanzi wedged
// between Latin letters, or letters of two alphabets in one word, are what
// a misread makes.
constexpr double kLatinTouchesHanzi = 1.25;
constexpr double kHanziBetweenLatin = 1;
constexpr double kAlphabetsMixed = 3;
// Letters of one alphabet make a word; so many letters make it likely.
constexpr double kAlphabetWordLetter = 0.5;
constexpr double kAccentByDigit = 0.5;
constexpr double kCapitalAfterSmall = 1;
constexpr double kStrayMark = 2;
constexpr double kShortAccentedWord = 0.75;

double Boundary(Script before, Script after) {
  if (before == after || before == Script::kNone || after == Script::kNone) return 0;
  const bool latin_cjk = (before == Script::kLatin && after == Script::kCjk) ||
                         (before == Script::kCjk && after == Script::kLatin);
  return latin_cjk ? kLatinTouchesHanzi : kAlphabetsMixed;
}

}  // namespace

namespace {

// One word of a reading: its letters' costs, and what its scripts say.
class WordCost {
 public:
  void Add(const Character& character, char32_t c) {
    const bool ascii = c < 0x80;
    const bool digit = c >= '0' && c <= '9';
    // Accented letters sit among letters, not against a digit; a capital
    // follows no small letter outside ASCII.
    if ((digit && last_small_) || (character.small && last_digit_)) penalties_ += kAccentByDigit;
    if (last_small_ && character.capital) penalties_ += kCapitalAfterSmall;
    // A combining mark belongs on a letter.
    if (character.mark && !last_letter_) penalties_ += kStrayMark;
    last_small_ = character.small;
    last_digit_ = digit;
    if (!character.mark) last_letter_ = character.script != Script::kNone;
    if (!ascii) letters_cost_ += character.cost;
    // Only an alphabet's common letters count as its word's letters.
    if (!ascii && !character.mark && character.cost <= 1) alphabet_letters_cost_ += character.cost;
    if (character.mark || character.script == Script::kNone) return;
    ++letters_;
    non_ascii_letters_ += ascii ? 0 : 1;
    penalties_ += Boundary(last_, character.script);
    if (last_ == Script::kLatin && character.script == Script::kCjk) hanzi_after_latin_ = true;
    if (last_ == Script::kCjk && character.script == Script::kLatin && hanzi_after_latin_) {
      penalties_ += kHanziBetweenLatin;
    }
    if (character.script != Script::kCjk) hanzi_after_latin_ = false;
    if (first_ == Script::kNone) first_ = character.script;
    mixed_ = mixed_ || character.script != first_;
    last_ = character.script;
  }
  double Total() const {
    double letters = letters_cost_;
    const bool alphabet = first_ == Script::kGreek || first_ == Script::kCyrillic ||
                          first_ == Script::kHebrew || first_ == Script::kArabic ||
                          first_ == Script::kHangul;
    if (alphabet && !mixed_ && letters_ >= 2) {
      letters += std::min(alphabet_letters_cost_, kAlphabetWordLetter * non_ascii_letters_) -
                 alphabet_letters_cost_;
    }
    return letters + penalties_;
  }
  bool Empty() const { return letters_ == 0; }
  // Two letters, one of them accented.
  bool ShortAccented() const {
    return first_ == Script::kLatin && !mixed_ && letters_ <= 2 && non_ascii_letters_ > 0;
  }

 private:
  double letters_cost_ = 0;
  double alphabet_letters_cost_ = 0;
  double penalties_ = 0;
  int letters_ = 0;
  int non_ascii_letters_ = 0;
  Script first_ = Script::kNone;
  Script last_ = Script::kNone;
  bool mixed_ = false;
  bool hanzi_after_latin_ = false;
  bool last_small_ = false;
  bool last_digit_ = false;
  bool last_letter_ = false;
};

}  // namespace

double ReadingCost(std::u16string_view reading) {
  double total = 0;
  // A text that is one word of two letters, one of them accented, says
  // little: it is as often a Latin letter beside a hanzi, misread.
  int words = 0;
  bool short_accented = false;
  WordCost word;
  const auto end_word = [&] {
    total += word.Total();
    if (!word.Empty()) {
      ++words;
      short_accented = word.ShortAccented();
    }
    word = WordCost();
  };
  for (std::size_t at = 0; at < reading.size(); ++at) {
    char32_t c = reading[at];
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < reading.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (reading[++at] - 0xDC00);
    }
    const Character character = Classify(c);
    if (!character.in_word) {
      end_word();
      total += character.cost;
      continue;
    }
    word.Add(character, c);
  }
  end_word();
  if (words == 1 && short_accented) total += kShortAccentedWord;
  return total;
}

double GbkRowCost(std::string_view bytes) {
  // Two neighbouring hanzi of a Chinese text share a row one time in forty.
  constexpr double kSameRow = 1.5;
  // GB2312's hanzi all end in a byte above ASCII; a pair that takes a Latin
  // letter or a digit as its second byte is a rare character at best.
  constexpr double kAsciiTrail = 2;
  double total = 0;
  int last_lead = -1;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte < 0x81 || at + 1 == bytes.size()) {
      last_lead = -1;
      ++at;
      continue;
    }
    if (byte == last_lead) total += kSameRow;
    if (static_cast<unsigned char>(bytes[at + 1]) < 0x80) total += kAsciiTrail;
    last_lead = byte;
    at += 2;
  }
  return total;
}

}  // namespace runtime
