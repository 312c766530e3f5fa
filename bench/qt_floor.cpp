// The toolkit floor for Tavrelle's start-up: the same seventeen controls at
// the same places in a plain Qt window, with no program behind them. With
// --exit-on-first-paint it ends as soon as the window has painted.
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <cstring>

#include "runtime/qt/first_paint_exit.h"

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication application(argc, argv);
  QFont font(QStringLiteral("WenQuanYi Micro Hei"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  if (argc > 1 && std::strcmp(argv[1], "--exit-on-first-paint") == 0) ExitOnFirstPaint();

  QWidget window;
  window.setWindowTitle(QStringLiteral("Tavrelle floor"));
  struct Control {
    char kind;
    int left, top, width, height;
    const char* caption;
  };
  const Control controls[] = {
      {'b', 101, 141, 56, 24, "设置"}, {'b', 197, 103, 16, 16, "="},
      {'b', 197, 80, 16, 16, "="},     {'e', 68, 103, 89, 16, ""},
      {'e', 69, 81, 89, 16, ""},       {'l', 33, 103, 40, 16, "高度："},
      {'l', 32, 82, 40, 16, "宽度："}, {'b', 181, 60, 32, 16, "查找"},
      {'e', 69, 60, 108, 16, ""},      {'e', 69, 39, 144, 16, ""},
      {'l', 32, 61, 40, 16, "图标："}, {'l', 32, 40, 40, 16, "标题："},
      {'b', 164, 103, 16, 16, "+"},    {'b', 180, 103, 16, 16, "-"},
      {'b', 180, 81, 16, 16, "-"},     {'b', 164, 81, 16, 16, "+"},
  };
  // The caption box has the keyboard, as in Tavrelle: its caret blinks in
  // both, and idling is compared with the same control focused.
  QWidget* caption_box = nullptr;
  for (const Control& control : controls) {
    QWidget* widget = nullptr;
    const QString caption = QString::fromUtf8(control.caption);
    if (control.kind == 'b') widget = new QPushButton(caption, &window);
    if (control.kind == 'e') widget = new QLineEdit(&window);
    if (control.kind == 'l') widget = new QLabel(caption, &window);
    widget->setGeometry(control.left, control.top, control.width, control.height);
    if (control.kind == 'e' && control.top == 39) caption_box = widget;
  }
  caption_box->setFocus();
  window.move(50, 50);
  window.resize(262, 239);
  window.show();
  return QApplication::exec();
}
