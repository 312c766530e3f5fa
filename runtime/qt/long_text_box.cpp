#include "runtime/qt/long_text_box.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <limits>

#include "runtime/qt/long_text_validator.h"
#include "runtime/window_host.h"

namespace runtime::qt {

LongTextBox::LongTextBox(QWidget* parent) : QLineEdit(parent) {
  // Qt cuts texts at 32767 characters by default; settings may hold more,
  // and the validator keeps what the box does not show.
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(new LongTextValidator(this));
}

// The clipboard is read once: some owners give their text only once.
void LongTextBox::Paste(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString pasted = QApplication::clipboard()->text(mode);
  if (pasted.size() <= static_cast<qsizetype>(kLongestShownBoxText)) {
    insert(pasted);  // Qt's own paste, which can be undone
    return;
  }
  auto* validator =
      const_cast<LongTextValidator*>(qobject_cast<const LongTextValidator*>(this->validator()));
  const QString shown = text();
  const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
  const qsizetype end = hasSelectedText() ? start + selectionLength() : start;
  const bool all = start == 0 && end == shown.size();
  QString hidden;
  if (validator != nullptr) {
    if (all) validator->MarkReplacedWhole();
    if (!all) hidden = validator->Hidden();
    validator->SetHidden({});
  }
  // The new text, set whole: the validator keeps what the box does not
  // show, and the unseen rest follows it.
  setText(all ? pasted : shown.left(start) + pasted + shown.mid(end));
  if (validator != nullptr && !hidden.isEmpty()) validator->SetHidden(validator->Hidden() + hidden);
  setCursorPosition(static_cast<int>(std::min(start + pasted.size(), text().size())));
  emit textEdited(text());
}

void LongTextBox::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Paste) {
    Paste(QClipboard::Clipboard);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void LongTextBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    Paste(QClipboard::Selection);
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void LongTextBox::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QStringLiteral("edit-paste")) continue;
    action->disconnect();
    connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
  }
  menu->popup(event->globalPos());
}

}  // namespace runtime::qt
