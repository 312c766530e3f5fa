// The byte order marks a stored file may start with, read the same way by
// the settings format and by the reading of its texts.
#pragma once

#include <string_view>

namespace runtime {

inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Either UTF-16 mark. Windows' profile functions know only the
// little-endian one; a big-endian file is still read as what it is.
constexpr bool StartsWithUtf16Mark(std::string_view bytes) {
  return bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark);
}

}  // namespace runtime
