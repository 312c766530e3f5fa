// An edit box shows at most kLongestShownBoxText characters; what typing or
// a paste pushes past them goes to the core, which keeps it unseen. Qt lays
// out a line edit's whole text, at some 80 bytes a character, so a paste of
// megabytes would take gigabytes. Qt hands every new text to the validator
// before laying it out. It also tells the core of the box's selection, from
// which the core decides whether an edit replaced all the box showed.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>

#include "runtime/runtime.h"

namespace runtime::qt {

class LongTextValidator final : public QValidator {
  Q_OBJECT
 public:
  LongTextValidator(QLineEdit* box, UnitId unit);
  State validate(QString& input, int& position) const override;

 private:
  UnitId unit_;
};

}  // namespace runtime::qt
