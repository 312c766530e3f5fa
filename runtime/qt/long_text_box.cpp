#include "runtime/qt/long_text_box.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>
#include <limits>

#include "runtime/core/window/long_paste.h"
#include "runtime/qt/long_text_validator.h"
#include "runtime/window_host.h"

namespace runtime::qt {
namespace {

std::u16string_view Units(QStringView text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

LongTextBox::LongTextBox(QWidget* parent) : QLineEdit(parent) {
  // Qt cuts texts at 32767 characters by default; settings may hold more,
  // and the validator keeps what the box does not show.
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(new LongTextValidator(this));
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
  auto* validator =
      const_cast<LongTextValidator*>(qobject_cast<const LongTextValidator*>(this->validator()));
  const QString shown = text();
  const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
  const qsizetype end = hasSelectedText() ? start + selectionLength() : start;
  const bool all = start == 0 && end == shown.size();
  const qsizetype pasted_size = pasted.size();
  // What the box shows of the new text; the rest follows unseen, made in
  // the paste's own buffer.
  const QStringView before = QStringView(shown).left(start);
  const ShownOfPaste part = ShownOfLongPaste(Units(before), Units(pasted));
  const auto from_before = static_cast<qsizetype>(part.before);
  const auto from_pasted = static_cast<qsizetype>(part.pasted);
  QString head = before.left(from_before).toString();
  head.append(QStringView(pasted).left(from_pasted));
  pasted.remove(0, from_pasted);
  QString hidden = std::move(pasted);
  if (from_before < before.size()) hidden.prepend(before.mid(from_before));
  hidden.append(QStringView(shown).mid(end));
  if (validator != nullptr) {
    if (all) validator->MarkReplacedWhole();
    if (!all) hidden.append(validator->Hidden());
    validator->SetHidden({});
  }
  setText(head);
  if (validator != nullptr) validator->SetHidden(std::move(hidden));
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
