#include "runtime/core/window/long_paste.h"

#include <algorithm>

#include "runtime/support/unicode.h"
#include "runtime/window_host.h"

namespace runtime {

std::size_t ShownOfText(std::u16string_view text) {
  return Utf16PrefixLength(text, kLongestShownBoxText);
}

// Built from the pieces straight away: a paste of megabytes is neither
// copied whole nor joined to be cut again.
LongPasteParts SplitLongPaste(std::u16string_view before, std::u16string_view pasted,
                              std::u16string_view after, std::u16string_view unseen_before) {
  // Only the start matters: no more than the box shows is joined, and one
  // unit more, so that a character of two units at the limit is seen whole.
  std::u16string head(before.substr(0, kLongestShownBoxText + 1));
  head.append(pasted.substr(0, kLongestShownBoxText + 1));
  const std::size_t visible = ShownOfText(head);
  const std::size_t from_before = std::min(visible, before.size());
  const std::size_t from_pasted = std::min(visible - from_before, pasted.size());
  LongPasteParts parts;
  head.resize(from_before + from_pasted);
  parts.shown = std::move(head);
  parts.unseen.reserve(before.size() - from_before + pasted.size() - from_pasted + after.size() +
                       unseen_before.size());
  parts.unseen.append(before.substr(from_before));
  parts.unseen.append(pasted.substr(from_pasted));
  parts.unseen.append(after);
  parts.unseen.append(unseen_before);
  return parts;
}

}  // namespace runtime
