/*
 * Scores one reading of a text, a character at a time: each character is looked up as a packed
 * value of script, kind and flags, and its oddities are added to a running count. The word's
 * script, the last hanzi's row and whether a letter came just before carry over between calls, so
 * characters must arrive in text order and each reading needs its own counter. The total adds the
 * surplus of scripts to that count and changes nothing.
 */
#include "runtime/core/text/oddities.h"

#include <algorithm>
#include <array>

#include "runtime/core/text/character_table.h"

namespace runtime {
namespace {

// The kinds and flags of character_table.h.
enum class Kind : std::uint8_t { kOther, kLetter, kMark, kNumber, kPunctuation, kSpaceOrSymbol };
// Bits above the script (bits 0 to 7) and the kind (bits 8 to 10).
constexpr std::uint16_t kEveryday = 1u << 11;
constexpr std::uint16_t kHanAnyLanguageBit = 1u << 12;
constexpr std::uint16_t kHanSimplifiedBit = 1u << 13;
constexpr std::uint16_t kHanzi = 1u << 14;

std::uint16_t AsciiProperties(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    return static_cast<std::uint16_t>(kLatinScript | static_cast<unsigned>(Kind::kLetter) << 8);
  }
  if (c >= '0' && c <= '9') return static_cast<unsigned>(Kind::kNumber) << 8;
  if (c < 0x20 || c == 0x7F) return static_cast<unsigned>(Kind::kOther) << 8;
  // ASCII's symbols ($ + < = > | ~) and its punctuation both end a word.
  return static_cast<unsigned>(Kind::kPunctuation) << 8;
}

bool HanBit(const std::array<std::uint64_t, (kHanBitsEnd - kHanBitsFirst) / 64>& bits, char32_t c) {
  const char32_t bit = c - kHanBitsFirst;
  return ((bits[bit / 64] >> (bit % 64)) & 1u) != 0;
}

std::uint16_t Properties(char32_t c) {
  if (c < 0x80) return AsciiProperties(c);
  // The first start above c lies one past c's range. The table starts at 0x80 and ASCII has
  // returned already, so stepping back one stays inside it.
  const auto range = std::upper_bound(kCharacterRangeStarts.begin(), kCharacterRangeStarts.end(),
                                      static_cast<std::uint32_t>(c));
  std::uint16_t value = kCharacterRangeValues[range - kCharacterRangeStarts.begin() - 1];
  if (c >= kHanBitsFirst && c < kHanBitsEnd && (value & kHanzi) != 0) {
    if (HanBit(kHanAnyLanguage, c)) value |= kHanAnyLanguageBit;
    if (HanBit(kHanSimplifiedChinese, c)) value |= kHanSimplifiedBit;
  }
  return value;
}

}  // namespace

void OddityCount::Add(char32_t c, int gbk_row, bool beyond_gb2312) {
  static_assert(kCharacterRangeStarts.front() == 0x80);
  const std::uint16_t properties = Properties(c);
  const auto script = static_cast<std::uint8_t>(properties & 0xFF);
  const auto kind = static_cast<Kind>((properties >> 8) & 0x7);
  // A mark of a script (a Hebrew point, a Thai vowel sign) goes with that
  // script's letters; marks of every script (accents) with any.
  if ((kind == Kind::kLetter || kind == Kind::kMark) && script != 0) {
    const bool latin_and_han = (script == kLatinScript && word_script_ == kHanScript) ||
                               (script == kHanScript && word_script_ == kLatinScript);
    if (word_script_ != 0 && script != word_script_ && !latin_and_han) ++count_;
    // Hanzi wedged between Latin letters of one word.
    if (script == kLatinScript && word_script_ == kHanScript && han_after_latin_) ++count_;
    // Must run before word_script_ is overwritten, as it needs the previous letter's script. The
    // flag lasts through a run of hanzi: in "a音乐b" it is set at 音, kept at 乐, and counted once at
    // b.
    han_after_latin_ = script == kHanScript && (word_script_ == kLatinScript || han_after_latin_);
    word_script_ = script;
    scripts_.set(script);
  }
  if (kind == Kind::kMark) {
    if (!after_letter_) ++count_;
  } else if (kind != Kind::kNumber && kind != Kind::kLetter) {
    word_script_ = 0;  // the word ends
    han_after_latin_ = false;
  }
  // A mark counts as a letter here, so of several stray marks in a row only the first is odd. A
  // digit clears this, though it leaves the word open.
  after_letter_ = kind == Kind::kLetter || kind == Kind::kMark;
  if (c >= 0x80) {
    if ((properties & kHanzi) != 0) {
      // Without gbk_, the default row -1 would equal the initial last_row_ and make hanzi of a
      // UTF-8 reading odd.
      if (gbk_ && gbk_row == last_row_) ++count_;
      const std::uint16_t everyday = gbk_ ? kHanSimplifiedBit : kHanAnyLanguageBit;
      if ((properties & everyday) == 0) ++count_;
    } else if (beyond_gb2312) {
      ++count_;  // GBK's everyday characters are GB2312's
    } else if (kind != Kind::kSpaceOrSymbol && (properties & kEveryday) == 0) {
      ++count_;
    }
  }
  last_row_ = (properties & kHanzi) != 0 ? gbk_row : -1;
}

int OddityCount::Total() const {
  const int scripts = static_cast<int>(scripts_.count());
  // Text without letters has no scripts, hence the floor of 0; three scripts add 2.
  return count_ + std::max(scripts - 1, 0);
}

}  // namespace runtime
