#include "runtime/qt/long_text_validator.h"

#include "runtime/core/text/unicode.h"
#include "runtime/window_host.h"

namespace runtime::qt {

LongTextValidator::LongTextValidator(QLineEdit* box) : QValidator(box) {
  connect(box, &QLineEdit::selectionChanged, this, [this, box] {
    all_selected_ = box->hasSelectedText() && box->selectionStart() == 0 &&
                    box->selectionLength() == box->text().size();
  });
}

QValidator::State LongTextValidator::validate(QString& input, int& position) const {
  if (all_selected_ || input.isEmpty()) {
    hidden_.clear();
    replaced_whole_ = true;
  }
  all_selected_ = false;
  if (input.size() <= static_cast<qsizetype>(kLongestShownBoxText)) return Acceptable;
  // A character of two UTF-16 units stays whole.
  const auto shown = static_cast<qsizetype>(Utf16PrefixLength(
      {reinterpret_cast<const char16_t*>(input.utf16()), static_cast<std::size_t>(input.size())},
      kLongestShownBoxText));
  // Each part gets a buffer of its own size: a truncated string would keep
  // the whole paste's buffer, and prepending to an empty one grows it.
  if (hidden_.isEmpty()) {
    hidden_ = input.mid(shown);
  } else {
    hidden_.prepend(QStringView(input).mid(shown));
  }
  input = input.left(shown);
  if (position > shown) position = static_cast<int>(shown);
  return Acceptable;
}

}  // namespace runtime::qt
