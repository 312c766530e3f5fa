#pragma once

#include <string>

class QWidget;

namespace runtime::qt {

// The open-file dialog, modal to `parent`. Gives the chosen file's full path
// as file-system bytes, or kNoFileChosen when the user cancels.
std::string ChooseFile(QWidget* parent, const std::string& current, const std::string& filter);

}  // namespace runtime::qt
