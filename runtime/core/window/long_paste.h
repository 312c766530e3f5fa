// What an edit box shows of a long text, the same on every backend: its
// first kLongestShownBoxText units, a character of two units kept whole;
// the core keeps the rest, unseen, after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime {

// How many units of a box's new text it shows.
std::size_t ShownOfText(std::u16string_view text);

// A paste longer than the box shows: the box's new text is what stood
// before the selection, the paste and what stood after it.
struct LongPasteParts {
  std::u16string shown;
  std::u16string unseen;
};
// `unseen_before` is the rest the box kept unseen so far, which follows
// the new text unless the paste replaced all the box showed.
LongPasteParts SplitLongPaste(std::u16string_view before, std::u16string_view pasted,
                              std::u16string_view after, std::u16string_view unseen_before);

}  // namespace runtime
