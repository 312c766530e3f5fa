/*
 * Trims what an edit box shows to the length the core allows, and reports each change of cursor or
 * selection so the core knows what an edit replaces.
 */
#include "runtime/qt/long_text_validator.h"

#include "runtime/qt/utf16_view.h"
#include "runtime/window_host.h"

namespace runtime::qt {

LongTextValidator::LongTextValidator(QLineEdit* box, UnitId unit) : QValidator(box), unit_(unit) {
  connect(box, &QLineEdit::selectionChanged, this, [this, box] {
    // With nothing selected, selectionStart() is -1, which the cast would turn into a huge offset;
    // the cursor stands in and start equals end.
    const auto start = static_cast<std::size_t>(box->hasSelectedText() ? box->selectionStart()
                                                                       : box->cursorPosition());
    BoxSelectionChanged(unit_, {.start = start,
                                .end = start + static_cast<std::size_t>(box->selectionLength()),
                                .shown = static_cast<std::size_t>(box->text().size())});
  });
}

QValidator::State LongTextValidator::validate(QString& input, int& position) const {
  const auto shown = static_cast<qsizetype>(KeepShownOfBoxText(unit_, Utf16View(input)));
  if (shown == input.size()) return Acceptable;
  // A buffer of its own size: a truncated string would keep the whole
  // paste's buffer.
  input = input.left(shown);
  // Qt takes the cursor back from here, so it must lie within the shortened text.
  if (position > shown) position = static_cast<int>(shown);
  return Acceptable;
}

}  // namespace runtime::qt
