#include "runtime/qt/long_text_validator.h"

#include "runtime/qt/utf16_view.h"
#include "runtime/window_host.h"

namespace runtime::qt {

LongTextValidator::LongTextValidator(QLineEdit* box, UnitId unit) : QValidator(box), unit_(unit) {
  connect(box, &QLineEdit::selectionChanged, this, [this, box] {
    all_selected_ = box->hasSelectedText() && box->selectionStart() == 0 &&
                    box->selectionLength() == box->text().size();
  });
}

QValidator::State LongTextValidator::validate(QString& input, int& position) const {
  if (all_selected_ || input.isEmpty()) BoxReplacedWhole(unit_);
  all_selected_ = false;
  const auto shown = static_cast<qsizetype>(KeepShownOfBoxText(unit_, Utf16View(input)));
  if (shown == input.size()) return Acceptable;
  // A buffer of its own size: a truncated string would keep the whole
  // paste's buffer.
  input = input.left(shown);
  if (position > shown) position = static_cast<int>(shown);
  return Acceptable;
}

}  // namespace runtime::qt
