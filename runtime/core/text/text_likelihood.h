// How likely a run of characters is as real text, in bits: the cost that
// picks GBK or UTF-8 for bytes valid in both. Two models, one for each
// reading, made from real text by scripts/make_text_model.py (see
// text_model.h): the UTF-8 one knows what any language writes, the GBK one
// what simplified Chinese writes. A text's cost adds, token by token, what
// each costs after the one before: a run of ASCII of one kind is one token,
// a character outside ASCII another, and the text's start and end count; a
// letter with no letter on either side costs what a word of that one letter
// costs, and two letters of one script what a word of those two costs.
#pragma once

#include <cstdint>
#include <string_view>

namespace runtime {

enum class TextModel : std::uint8_t { kUtf8 = 0, kGbk = 1 };

// Costs are in quarter bits.
inline constexpr int kCostUnitsPerBit = 4;

class TextCost {
 public:
  explicit TextCost(TextModel model) : model_(model) {}
  void Add(char32_t character);
  // Where the text ends here (not only the part judged), its end counts.
  int Total(bool text_ends) const;

 private:
  // The cost of where a run of the token before's group ends, before a
  // token of `next`.
  int RunEnds(std::uint8_t next) const;

  TextModel model_;
  int total_ = 0;
  std::uint8_t group_ = 0;          // of the token before: at first the text's start
  char32_t last_ = 0;               // the character before, where it was outside ASCII
  char32_t last_ascii_letter_ = 0;  // the last of a run of ASCII letters before
  // Where the character before is a letter after no letter: what its start
  // cost, which a letter alone pays instead.
  int lone_start_cost_ = -1;
  // Where the character before is the second letter of a run after no
  // letter: what the two letters cost, which a word of two letters pays
  // instead; and the first of them.
  int two_letter_paid_ = -1;
  char32_t first_of_two_ = 0;
};

// The cost of a whole text, decoded.
int CostOf(std::u16string_view text, TextModel model, bool text_ends);

}  // namespace runtime
