// The line edit of an edit box. Qt records a paste for undo one character
// at a time, some 20 bytes each, so a paste of millions of characters would
// take hundreds of megabytes; a long paste is made here instead, in one
// step, as a new text for the box (and cannot be undone). Shorter pastes,
// and everything else, are Qt's own.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include "runtime/runtime.h"

namespace runtime::qt {

class LongTextBox final : public QLineEdit {
  Q_OBJECT
 public:
  LongTextBox(QWidget* parent, UnitId unit);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void Paste(QClipboard::Mode mode);

  UnitId unit_;
};

}  // namespace runtime::qt
