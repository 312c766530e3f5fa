// Texts at the Qt edge: the run time keeps bytes; Qt shows QStrings.
#pragma once

#include <QString>
#include <string_view>

namespace runtime::qt {

// UTF-8 when the bytes are valid UTF-8, else GBK (the code page of a Chinese
// Windows, so a caption stored by the Windows build reads right).
QString DecodeForDisplay(std::string_view bytes);

}  // namespace runtime::qt
