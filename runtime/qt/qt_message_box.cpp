#include "runtime/qt/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace runtime::qt {
namespace {

QString FromUnits(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// At exit the event loop's application has already gone, with everything of
// Qt's: a box then has an application of its own for as long as it shows,
// so that the process still ends with no Qt code running.
template <typename Show>
auto InApplication(Show show) {
  if (QApplication::instance() != nullptr) return show();
  static int argument_count = 1;
  static char name[] = "tavrelle";
  static char* arguments[] = {name, nullptr};
  QApplication application(argument_count, arguments);
  return show();
}

}  // namespace

void ShowWarning(QWidget* parent, std::u16string_view title, std::u16string_view message) {
  InApplication([&] { QMessageBox::warning(parent, FromUnits(title), FromUnits(message)); });
}

bool AskToRetry(QWidget* parent, std::u16string_view title, std::u16string_view message,
                std::u16string_view retry, std::u16string_view cancel) {
  return InApplication([&] {
    QMessageBox box(QMessageBox::Warning, FromUnits(title), FromUnits(message),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("retryQuestion"));
    QPushButton* retry_button = box.addButton(FromUnits(retry), QMessageBox::AcceptRole);
    QPushButton* cancel_button = box.addButton(FromUnits(cancel), QMessageBox::RejectRole);
    box.setDefaultButton(retry_button);
    box.setEscapeButton(cancel_button);
    box.exec();
    return box.clickedButton() == retry_button;
  });
}

}  // namespace runtime::qt
