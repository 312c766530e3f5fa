// An edit box shows at most kLongestShownBoxText characters; what typing or
// a paste pushes past them is kept here, after them, unseen. Qt lays out a
// line edit's whole text, at some 80 bytes a character, so a paste of
// megabytes would take gigabytes. Qt hands every new text to the validator
// before laying it out. It also notes when the user replaces or empties all
// the box shows, which drops the unseen rest too.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>

namespace runtime::qt {

class LongTextValidator final : public QValidator {
  Q_OBJECT
 public:
  explicit LongTextValidator(QLineEdit* box);
  State validate(QString& input, int& position) const override;
  // The text after what the box shows.
  const QString& Hidden() const { return hidden_; }
  void SetHidden(QString hidden) { hidden_ = std::move(hidden); }
  // Since the program last wrote the box's text.
  bool ReplacedWhole() const { return replaced_whole_; }
  void MarkReplacedWhole() { replaced_whole_ = true; }
  void ProgramWroteText() {
    hidden_.clear();
    replaced_whole_ = false;
  }

 private:
  // validate() is const in Qt's interface; what it moves out of sight is
  // the box's own state.
  mutable QString hidden_;
  // An edit that replaces all the box shows (or empties it) replaces the
  // unseen rest too, as the user means it to.
  mutable bool all_selected_ = false;
  mutable bool replaced_whole_ = false;
};

}  // namespace runtime::qt
