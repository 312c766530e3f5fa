#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/window_host.h"

class QWidget;

namespace runtime::qt {

// The open-file dialog, modal to `parent`, in the desktop's language. Gives
// the chosen file's full path as file-system bytes, or nullopt when the user
// cancels.
std::optional<std::u16string> ChooseFile(QWidget* parent, std::u16string_view title,
                                         std::u16string_view start_folder,
                                         std::span<const FileTypeFilter> filters);

}  // namespace runtime::qt
