// A paste longer than an edit box shows, the same on every backend: the
// box's new text is what stood before the selection, the paste and what
// stood after it; the box shows its first kLongestShownBoxText units, a
// character of two units kept whole, and the rest follows unseen.
#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

// How many units of what stood before the selection, and of the paste, the
// box shows.
struct ShownOfPaste {
  std::size_t before = 0;
  std::size_t pasted = 0;
};
ShownOfPaste ShownOfLongPaste(std::u16string_view before, std::u16string_view pasted);

}  // namespace runtime
