#include "runtime/core/window/long_paste.h"

#include <algorithm>
#include <string>

#include "runtime/core/text/unicode.h"
#include "runtime/window_host.h"

namespace runtime {

ShownOfPaste ShownOfLongPaste(std::u16string_view before, std::u16string_view pasted) {
  // Only the start matters: no more than the box shows is joined.
  std::u16string head(before.substr(0, kLongestShownBoxText));
  head.append(pasted.substr(0, kLongestShownBoxText));
  const std::size_t visible = Utf16PrefixLength(head, kLongestShownBoxText);
  const std::size_t from_before = std::min(visible, before.size());
  return {from_before, std::min(visible - from_before, pasted.size())};
}

}  // namespace runtime
