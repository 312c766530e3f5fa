// An edit box shows at most kLongestShownBoxText characters; what typing or
// a paste pushes past them goes to the core, which keeps it unseen. Qt lays
// out a line edit's whole text, at some 80 bytes a character, so a paste of
// megabytes would take gigabytes. Qt hands every new text to the validator
// before laying it out. It also tells the core when the user replaces or
// empties all the box shows, which drops the unseen rest too.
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
  // validate() is const in Qt's interface; the selection it looks at is
  // the box's own state.
  mutable bool all_selected_ = false;
};

}  // namespace runtime::qt
