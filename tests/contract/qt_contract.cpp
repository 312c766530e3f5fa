// The contract on the Qt backend, in-process: on Qt's offscreen platform, or
// on a real X server when run under one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "backend_driver.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/qt/qt_host.h"
#include "runtime/qt/qt_icon.h"
#include "ui/units.h"

namespace contract {
namespace {

using runtime::qt::TheQtHost;

// Works the real widgets that TheQtHost holds, with input sent as Qt events that are handled
// before the call returns. A modal dialog blocks whoever opens it, so AnswerNextDialog and
// AnswerNextRetryQuestion must be called before the action that opens one. Widgets are turned back
// into units through their object names, which hold the id in hexadecimal.
class QtDriver final : public BackendDriver {
 public:
  void Load() override {
    runtime::LoadWindow(ui::kMainWindowId);
    // A window that is not exposed in time is only reported; loading goes on.
    if (!QTest::qWaitForWindowExposed(TheQtHost().Window()))
      std::puts("the window was not exposed");
    runtime::DeliverPendingEvents();
  }
  void LoadUnpainted() override {
    runtime::LoadWindow(ui::kMainWindowId);
    // Shown but never painted, as a window started minimised.
    TheQtHost().Window()->setUpdatesEnabled(false);
  }
  void Unload() override {
    TheQtHost().DestroyWindow();
    // Handles what the teardown queued now, so that it does not run in the next test.
    QApplication::processEvents();
  }
  void PumpEvents() override {
    // Returns once something was handled; the timer only bounds the wait.
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(50);
    // With an empty queue this would block for good; the timer's own timeout is the event that
    // ends the wait after 50 ms.
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  std::optional<std::string> Unsupported(Feature) override { return std::nullopt; }

  std::string ShownText(runtime::UnitId unit) override {
    if (unit == ui::kMainWindow) return TheQtHost().Window()->windowTitle().toStdString();
    QWidget* widget = TheQtHost().Widget(unit);
    // qobject_cast gives null for a null widget as well as for another type, so a unit without a
    // widget falls through to the empty string.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    return {};
  }
  std::optional<runtime::UnitRect> ShownRect(runtime::UnitId unit) override {
    QWidget* widget = TheQtHost().Widget(unit);
    // A disabled widget counts as not shown, just like a hidden one.
    if (widget == nullptr || !widget->isVisible() || !widget->isEnabled()) return std::nullopt;
    const QRect rect = widget->geometry();
    return runtime::UnitRect{rect.x(), rect.y(), rect.width(), rect.height()};
  }
  std::vector<runtime::UnitId> FocusChain() override {
    // Qt links the window and its widgets in a ring, including those that take no focus. At least
    // one must take focus, as the search for the first ends only there.
    QWidget* first = TheQtHost().Window()->nextInFocusChain();
    while (first->focusPolicy() == Qt::NoFocus) first = first->nextInFocusChain();
    std::vector<runtime::UnitId> chain;
    QWidget* widget = first;
    do {
      chain.push_back(widget->objectName().toUInt(nullptr, 16));
      // Skips widgets that take no focus but stops at the first one again. With A, B and C in the
      // ring and B taking none, the chain is A, C.
      do {
        widget = widget->nextInFocusChain();
      } while (widget->focusPolicy() == Qt::NoFocus && widget != first);
    } while (widget != first && chain.size() < 100);
    return chain;
  }
  bool TakesFocus(runtime::UnitId unit) override {
    return TheQtHost().Widget(unit)->focusPolicy() != Qt::NoFocus;
  }
  runtime::UnitId Focused() override {
    // The window remembers its focus widget even while it is not the active window.
    QWidget* focus = TheQtHost().Window()->focusWidget();
    return focus == nullptr ? 0 : focus->objectName().toUInt(nullptr, 16);
  }
  std::uint32_t PixelAt(int x, int y) override {
    const QImage image = TheQtHost().Window()->grab().toImage();
    // The grabbed image is in device pixels: at a ratio of 2, point (10, 20) is read at (20, 40).
    // The mask then drops the alpha byte.
    const qreal ratio = image.devicePixelRatio();
    return image.pixel(qRound(x * ratio), qRound(y * ratio)) & 0xFFFFFFu;
  }
  bool ShowsProgramIcon() override {
    // Copies of one icon share a cache key, so a different key means the window does not carry the
    // default icon.
    return TheQtHost().Window()->windowIcon().cacheKey() != runtime::qt::DefaultIcon().cacheKey();
  }
  void TypeAtEnd(runtime::UnitId box, std::string_view text) override {
    auto* edit = qobject_cast<QLineEdit*>(TheQtHost().Widget(box));
    edit->setFocus();
    // Moves the cursor without marking, which also drops a selection the typing would otherwise
    // replace.
    edit->end(false);
    const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    bool ascii = true;
    // One character beyond ASCII sends the whole text down the input method path, its ASCII part
    // included.
    for (const QChar c : typed) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
      QTest::keyClicks(edit, typed);
      return;
    }
    // Chinese comes from an input method, which commits it whole.
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QApplication::sendEvent(edit, &commit);
  }
  void TypeOverSelection(runtime::UnitId box, std::size_t start, std::size_t end,
                         std::string_view text) override {
    auto* edit = qobject_cast<QLineEdit*>(TheQtHost().Widget(box));
    edit->setFocus();
    // Qt wants a start and a length: 2 to 5 becomes start 2, length 3.
    edit->setSelection(static_cast<int>(start), static_cast<int>(end - start));
    if (text.empty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      // Each byte becomes one character here, so the text has to be ASCII, unlike in TypeAtEnd.
      QTest::keyClicks(edit, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    }
  }
  void PasteAtEnd(runtime::UnitId box, std::string_view text) override {
    auto* edit = qobject_cast<QLineEdit*>(TheQtHost().Widget(box));
    edit->setFocus();
    edit->end(false);
    QApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // The paste goes through the box's own shortcut handling, so the clipboard must be filled by
    // now.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  }
  void Click(runtime::UnitId button) override {
    QTest::mouseClick(TheQtHost().Widget(button), Qt::LeftButton);
  }
  void PressEnter(runtime::UnitId button, bool keypad) override {
    QWidget* widget = TheQtHost().Widget(button);
    widget->setFocus();
    // Qt has two key codes: Key_Return for the main key, Key_Enter for the keypad's.
    QTest::keyClick(widget, keypad ? Qt::Key_Enter : Qt::Key_Return,
                    keypad ? Qt::KeypadModifier : Qt::NoModifier);
  }
  void AnswerNextRetryQuestion(std::string button) override {
    // The box runs its own event loop; it is answered from inside it.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The box is not up yet, or another kind of dialog is; the timer tries again in 20 ms.
      if (box == nullptr || !box->isVisible()) return;
      // Stopped before answering, so that one call answers one question. The timer cannot be
      // deleted outright inside its own callback.
      poll->stop();
      poll->deleteLater();
      for (QAbstractButton* shown : box->buttons()) {
        if (shown->text() == QString::fromStdString(button)) {
          QMetaObject::invokeMethod(shown, &QAbstractButton::click, Qt::QueuedConnection);
          return;
        }
      }
      // No button shows the text: the box is closed, so that the test fails or goes on instead of
      // hanging in the loop.
      QMetaObject::invokeMethod(box, &QMessageBox::close, Qt::QueuedConnection);
    });
    poll->start(20);
  }
  void HoldEnter(runtime::UnitId button, int repeats) override {
    QWidget* widget = TheQtHost().Widget(button);
    widget->setFocus();
    // The first press and each repeat, as X11 reports a held key to Qt.
    for (int press = 0; press <= repeats; ++press) {
      // Only presses after the first carry the auto-repeat flag: with repeats at 2, three presses
      // are sent, the last two flagged, then one release.
      QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), press > 0);
      QApplication::sendEvent(widget, &key);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
  }
  void AnswerNextDialog(std::optional<std::string> file) override {
    // The dialog runs its own event loop; it is answered from inside it.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, file] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // Queued, so the answer comes from inside the dialog's own loop.
      QMetaObject::invokeMethod(
          dialog,
          [dialog, file] {
            if (file) {
              // Typed into the file name box, as a user would.
              auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
              if (name != nullptr) name->setText(QString::fromStdString(*file));
              // done is protected in QFileDialog but public in QDialog, hence the cast; the call
              // is virtual and still runs the file dialog's own. Going round accept skips its
              // checks of the name, so a file that does not exist can be given too.
              static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
            } else {
              dialog->reject();
            }
          },
          Qt::QueuedConnection);
      // The answer is queued by now; another tick would queue a second one.
      poll->stop();
      poll->deleteLater();
    });
    poll->start(20);
  }
};

}  // namespace

BackendDriver& Driver() {
  static QtDriver driver;
  return driver;
}

}  // namespace contract

int main(int argc, char** argv) {
  // The 0 keeps a platform already set in the environment, which is how a real X server is chosen.
  // It must come before QApplication, which reads the variable when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  // Declared after the application and so destroyed before it, as widgets must not outlive
  // QApplication.
  runtime::qt::QtHost host;
  ::testing::InitGoogleTest(&argc, argv);
  std::printf("Qt platform: %s\n", QGuiApplication::platformName().toStdString().c_str());
  return RUN_ALL_TESTS();
}
