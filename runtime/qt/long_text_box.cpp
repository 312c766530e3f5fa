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
#include "runtime/qt/utf16_view.h"
#include "runtime/window_host.h"

namespace runtime::qt {

LongTextBox::LongTextBox(QWidget* parent, UnitId unit) : QLineEdit(parent), unit_(unit) {
  // Qt cuts texts at 32767 characters by default; settings may hold more,
  // and the validator keeps what the box does not show.
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(new LongTextValidator(this, unit));
}

// The clipboard is read once: some owners give their text only once.
void LongTextBox::Paste(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  QString pasted = QApplication::clipboard()->text(mode);
  constexpr auto kLongest = static_cast<qsizetype>(kLongestShownBoxText);
  if (pasted.size() <= kLongest) {
    insert(pasted);  // Qt's own paste, which can be undone
    return;
  }
  const QString shown = text();
  const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
  const qsizetype end = hasSelectedText() ? start + selectionLength() : start;
  const qsizetype pasted_size = pasted.size();
  // The core keeps what the box does not show of the new text.
  const std::u16string head = LongPaste(unit_, Utf16View(QStringView(shown).left(start)),
                                        Utf16View(pasted), Utf16View(QStringView(shown).mid(end)));
  pasted = QString();
  // The new text is the program's doing, not a selection replaced.
  deselect();
  setText(QString::fromStdU16String(head));
  setCursorPosition(static_cast<int>(std::min(start + pasted_size, text().size())));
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
