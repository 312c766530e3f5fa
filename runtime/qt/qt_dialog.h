#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/core/text/dialog_filters.h"

class QWidget;

namespace runtime::qt {

// The open-file dialog, modal to `parent`, in the desktop's language. Gives
// the chosen file's full path as file-system bytes, or nullopt when the user
// cancels.
std::optional<std::u16string> ChooseFile(QWidget* parent, std::string_view current,
                                         std::span<const FileTypeFilter> filters);

}  // namespace runtime::qt
