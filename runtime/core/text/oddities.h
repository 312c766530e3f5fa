// How odd a reading of a stored text looks, counted from Unicode's own
// data (see character_table.h): the measure that picks GBK or UTF-8 for
// bytes valid in both. A reading's oddities are
// - each character outside ASCII that is a letter, mark, number or
//   punctuation no language writes every day (CLDR's exemplar characters;
//   hanzi of the GBK reading by simplified Chinese's, hanzi of the UTF-8
//   reading by any language's; spaces and symbols apart), and each other
//   character of the GBK reading that GB2312 does not have;
// - each change of script from one letter to the next within a word (kana
//   count as Han), and each script past the first among the text's letters;
// - each combining mark that follows no letter;
// - in the GBK reading, each hanzi right after one of the same GBK row:
//   the letters of a UTF-8 alphabet share their first byte, which GBK takes
//   as the row.
#pragma once

#include <bitset>
#include <cstdint>

namespace runtime {

class OddityCount {
 public:
  explicit OddityCount(bool gbk_reading) : gbk_(gbk_reading) {}
  // The reading's characters in order; in the GBK reading, `gbk_row` is the
  // first byte of a double-byte character, and `beyond_gb2312` tells a
  // character of GBK's extensions (a pair outside GB2312's rows A1 to F7
  // and second bytes A1 to FE).
  void Add(char32_t character, int gbk_row = -1, bool beyond_gb2312 = false);
  int Total() const;

 private:
  bool gbk_;
  int count_ = 0;
  std::uint8_t word_script_ = 0;  // the script of the word's last letter
  bool after_letter_ = false;
  bool han_after_latin_ = false;
  int last_row_ = -1;
  std::bitset<256> scripts_;
};

}  // namespace runtime
