#include "runtime/qt/qt_raw_line_edit.h"

#include <limits>

#include "runtime/qt/qt_text.h"

namespace runtime::qt {

RawLineEdit::RawLineEdit(QWidget* parent) : QLineEdit(parent) {
  // Qt cuts texts at 32767 characters by default; settings may hold more.
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

void RawLineEdit::SetBytes(std::string bytes) {
  bytes_ = std::move(bytes);
  edited_ = false;
  setText(DecodeForDisplay(bytes_));
  setCursorPosition(0);
}

std::string RawLineEdit::Bytes() const {
  if (!edited_) return bytes_;
  return text().toUtf8().toStdString();
}

}  // namespace runtime::qt
