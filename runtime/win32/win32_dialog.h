#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/window_host.h"

namespace runtime::win32 {

// The system's open-file dialog, modal to `owner`. Gives the chosen file's
// full path in the code page, or nullopt when the user cancels.
std::optional<std::u16string> ChooseFile(HWND owner, std::u16string_view title,
                                         std::u16string_view start_folder,
                                         std::span<const FileTypeFilter> filters);

}  // namespace runtime::win32
