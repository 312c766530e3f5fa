#include "runtime/core/text/text_likelihood.h"

#include <algorithm>
#include <array>

#include "runtime/core/text/text_model.h"

namespace runtime {
namespace {

namespace model = text_model;
static_assert(model::kStartGroup == 0);

// An unseen pair of one script, hanzi included, is rarer than its
// characters' own frequencies say: most likely pairs are in the tables.
constexpr int kUnseenPairCost = 2 * kCostUnitsPerBit;

std::uint8_t GroupOf(char32_t c) {
  if (c < 0x80) {
    if (c >= 'a' && c <= 'z') return model::kAsciiLettersGroup;
    if (c >= 'A' && c <= 'Z') return model::kAsciiCapitalsGroup;
    if (c >= '0' && c <= '9') return model::kAsciiDigitsGroup;
    if (c == ' ' || c == '\t') return model::kAsciiSpacesGroup;
    if (c < 0x20 || c == 0x7F) return model::kAsciiControlsGroup;
    return model::kAsciiSignsGroup;
  }
  const auto range =
      std::upper_bound(model::kGroupRangeStarts.begin(), model::kGroupRangeStarts.end(),
                       static_cast<std::uint32_t>(c));
  return model::kGroupRangeValues[range - model::kGroupRangeStarts.begin() - 1];
}

bool InHanBlock(char32_t c) { return c >= model::kHanFirst && c < model::kHanEnd; }
bool IsAsciiLetters(std::uint8_t group) {
  return group == model::kAsciiLettersGroup || group == model::kAsciiCapitalsGroup;
}
// Letters of any script and combining marks: what a letter alone has on
// neither side.
bool IsLetters(std::uint8_t group) {
  return IsAsciiLetters(group) || group == model::kHanGroup || group == model::kOtherLetterGroup ||
         group == model::kMarkGroup || group >= model::kFirstScriptGroup;
}

// Which of a character's costs: at the start of a run of its group, inside
// one, where the run ends after it, where it goes on, at the text's start.
// A letter alone is a run of its own that starts and ends there.
enum class Place : std::uint8_t { kStart, kInside, kRunEnds, kRunGoesOn, kTextStart, kAlone };

int CharacterCost(char32_t c, std::uint8_t group, TextModel reading, Place place) {
  if (group == model::kHanGroup) {
    if (place == Place::kRunEnds || place == Place::kRunGoesOn) return 0;
    if (!InHanBlock(c)) return place == Place::kAlone ? -1 : model::kHanFloorEveryday;
    // A text starts where a word does.
    static constexpr std::array<std::uint8_t, 6> kHanColumns = {0, 1, 0, 0, 0, 2};
    return model::kHanCosts[c - model::kHanFirst][kHanColumns[static_cast<std::size_t>(place)]];
  }
  // The GBK model knows letters alone only as hanzi.
  if (place == Place::kAlone && reading == TextModel::kGbk) return -1;
  // The table's columns by place, for the UTF-8 and the GBK reading.
  static constexpr std::array<std::array<std::uint8_t, 2>, 6> kColumns = {
      {{0, 2}, {1, 3}, {4, 6}, {5, 7}, {8, 9}, {10, 10}}};
  const std::size_t column =
      kColumns[static_cast<std::size_t>(place)][reading == TextModel::kGbk ? 1 : 0];
  const auto found = std::lower_bound(model::kCharacterPoints.begin(),
                                      model::kCharacterPoints.end(), static_cast<std::uint32_t>(c));
  if (found != model::kCharacterPoints.end() && *found == c) {
    return model::kCharacterCosts[found - model::kCharacterPoints.begin()][column];
  }
  return model::kGroupFloors[group][column];
}

template <typename Keys, typename Key>
int PairCost(const Keys& keys, const auto& costs, Key key) {
  const auto found = std::lower_bound(keys.begin(), keys.end(), key);
  if (found == keys.end() || *found != key) return -1;
  return costs[found - keys.begin()];
}

// The cost of a character after another of its group, or -1 where the
// tables do not have the pair.
int KnownPairCost(char32_t before, char32_t c, std::uint8_t group, TextModel reading) {
  if (group == model::kHanGroup) {
    if (!InHanBlock(before) || !InHanBlock(c)) return -1;
    const std::uint32_t key = (static_cast<std::uint32_t>(before - model::kHanFirst) << 15) |
                              static_cast<std::uint32_t>(c - model::kHanFirst);
    return PairCost(model::kHanPairKeys, model::kHanPairCosts, key);
  }
  if (reading != TextModel::kUtf8) return -1;
  // An ASCII letter pairs with a Latin letter outside ASCII.
  const std::uint64_t key = (std::uint64_t{before} << 21) | c;
  return PairCost(model::kLetterPairKeys, model::kLetterPairCosts, key);
}

// A letter doubled that the texts never show as a word: the share of the
// doubled words never seen of the language that writes it with the fewest
// letters, or else of its script.
int DoubledLetterUnseenCost(char32_t letter, std::uint8_t group) {
  const int own = PairCost(model::kDoubledLetterUnseenPoints, model::kDoubledLetterUnseenCosts,
                           static_cast<std::uint32_t>(letter));
  return own >= 0 ? own : model::kDoubledLetterWordUnseen[group];
}

// A word of two letters of one script, UTF-8 reading. Its letters' pair is
// counted inside words, where many languages double letters (the Finnish
// "ää" of "sää"): one letter doubled costs what the texts say of the word,
// or, never seen, its language's share of the doubled words never seen, and
// no less than its letters one after the other (which a rare letter's
// doubling costs more than the even share). Other words cost what the texts
// say or what their letters cost one after the other, whichever is less:
// the pooled texts make a small language's words rare, as its own letter
// pairs do not.
int TwoLetterWordCost(char32_t first, char32_t second, std::uint8_t group, int letter_by_letter) {
  const int seen = PairCost(model::kTwoLetterWordKeys, model::kTwoLetterWordCosts,
                            (std::uint64_t{first} << 21) | second);
  if (first == second) {
    return seen >= 0 ? seen : std::max(DoubledLetterUnseenCost(first, group), letter_by_letter);
  }
  return seen >= 0 ? std::min(seen, letter_by_letter) : letter_by_letter;
}

int Step(TextModel reading, std::uint8_t before, std::uint8_t after) {
  return model::kSteps[static_cast<std::size_t>(reading)][before][after];
}

}  // namespace

int TextCost::RunEnds(std::uint8_t next) const {
  if (last_ == 0) return 0;
  if (two_letter_paid_ >= 0 && !IsLetters(next)) {
    // A word of two letters: its own cost, instead of its letters' one
    // after the other.
    return TwoLetterWordCost(
               first_of_two_, last_, group_,
               two_letter_paid_ + CharacterCost(last_, group_, model_, Place::kRunEnds)) -
           two_letter_paid_;
  }
  if (lone_start_cost_ >= 0 && !IsLetters(next)) {
    // Alone: the cost of a word of this one letter, instead of its start's
    // and its end's.
    if (const int alone = CharacterCost(last_, group_, model_, Place::kAlone); alone >= 0) {
      return alone - lone_start_cost_;
    }
  }
  return CharacterCost(last_, group_, model_, Place::kRunEnds);
}

void TextCost::Add(char32_t c) {
  const std::uint8_t group = GroupOf(c);
  if (c < 0x80) {
    if (group == group_) {
      if (IsAsciiLetters(group)) last_ascii_letter_ = c;
      return;  // one token for a run of one kind
    }
    int pair = -1;
    if (IsAsciiLetters(group) && last_ != 0) pair = KnownPairCost(last_, c, group_, model_);
    if (pair >= 0) {
      total_ += pair;
    } else {
      total_ += RunEnds(group) + Step(model_, group_, group) +
                (IsAsciiLetters(group) && last_ != 0 ? model::kLetterRunStarts[c] : 0);
    }
    group_ = group;
    last_ = 0;
    lone_start_cost_ = -1;
    two_letter_paid_ = -1;
    last_ascii_letter_ = IsAsciiLetters(group) ? c : 0;
    return;
  }
  int lone_start_cost = -1;
  int two_letter_paid = -1;
  if (group == group_ && last_ != 0) {
    int cost = 0;
    if (const int pair = KnownPairCost(last_, c, group, model_); pair >= 0) {
      cost = pair;
    } else if (group == model::kHanGroup) {
      // Chinese doubles its characters (谢谢, 看看) far more than chance.
      cost = Step(model_, group, group) +
             (c == last_ ? model::kHanRepeatCost
                         : CharacterCost(c, group, model_, Place::kInside) + kUnseenPairCost);
    } else {
      cost = CharacterCost(last_, group, model_, Place::kRunGoesOn) +
             CharacterCost(c, group, model_, Place::kInside) +
             (group >= model::kFirstScriptGroup ? kUnseenPairCost : 0);
    }
    total_ += cost;
    // The second letter of a run after no letter: a word of two letters if
    // no letter follows. The GBK model knows such words only as hanzi.
    if (lone_start_cost_ >= 0 && group != model::kHanGroup && model_ == TextModel::kUtf8) {
      two_letter_paid = lone_start_cost_ + cost;
    }
  } else if (const int pair =
                 last_ascii_letter_ != 0 ? KnownPairCost(last_ascii_letter_, c, group, model_) : -1;
             pair >= 0) {
    total_ += pair;
  } else {
    const Place place = group_ == model::kStartGroup ? Place::kTextStart : Place::kStart;
    const int start = CharacterCost(c, group, model_, place);
    if (IsLetters(group) && group != model::kMarkGroup && !IsLetters(group_)) {
      lone_start_cost = start;
    }
    total_ += RunEnds(group) + Step(model_, group_, group) + start;
  }
  first_of_two_ = last_;
  group_ = group;
  last_ = c;
  last_ascii_letter_ = 0;
  lone_start_cost_ = lone_start_cost;
  two_letter_paid_ = two_letter_paid;
}

int TextCost::Total(bool text_ends) const {
  return text_ends ? total_ + RunEnds(model::kEndGroup) + Step(model_, group_, model::kEndGroup)
                   : total_;
}

int CostOf(std::u16string_view text, TextModel reading, bool text_ends) {
  TextCost cost(reading);
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t c = text[at];
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++at] - 0xDC00);
    }
    cost.Add(c);
  }
  return cost.Total(text_ends);
}

}  // namespace runtime
