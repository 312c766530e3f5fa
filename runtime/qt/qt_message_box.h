// The boxes the window shows about saves: a warning, and a question whether
// to retry with the program's own button texts.
#pragma once

#include <QWidget>
#include <string_view>

namespace runtime::qt {

void ShowWarning(QWidget* parent, std::u16string_view title, std::u16string_view message);
bool AskToRetry(QWidget* parent, std::u16string_view title, std::u16string_view message,
                std::u16string_view retry, std::u16string_view cancel);

}  // namespace runtime::qt
