#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <climits>

#include "app/main_window.h"
#include "runtime/qt/qt_host.h"
#include "runtime/support/code_page.h"
#include "ui/units.h"

namespace {

using runtime::qt::TheQtHost;
using namespace ui;

class QtWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::RegisterLayout(app::MainWindow());
    ASSERT_TRUE(runtime::LoadWindow(kMainWindowId));
    QApplication::processEvents();
  }
  static std::string Read(runtime::UnitId unit) {
    runtime::OwnedText text =
        runtime::ReadProperty(kMainWindowId, unit, runtime::kPropertyText, -1).text;
    std::string bytes = text == nullptr ? "<none>" : text;
    runtime::ReleaseValue(text);
    return bytes;
  }
  static void Write(runtime::UnitId unit, const char* text) {
    runtime::WriteProperty(kMainWindowId, unit, runtime::kPropertyText, -1,
                           runtime::TextValue(text));
  }
};

// How the bytes the program writes are shown; that they read back exactly,
// and the rest of what every backend does, is the contract suite's.
TEST_F(QtWindow, EditBoxesShowUtf8GbkAndUndecodableBytes) {
  struct Case {
    std::string bytes;
    QString shown;
  };
  const Case cases[] = {
      {"标题", QStringLiteral("标题")},
      {"\xb1\xea\xcc\xe2", QStringLiteral("标题")},  // GBK from the Windows build
      {"a\xff\xfe"
       "b",
       QStringLiteral("a\uFFFD\uFFFD"
                      "b")},
      // The box shows the start of a long text and keeps the rest.
      {std::string(100000, 'x'), QString(32768, 'x')},
  };
  auto* box = qobject_cast<QLineEdit*>(TheQtHost().Widget(kEditBox1Title));
  for (const Case& c : cases) {
    Write(kEditBox1Title, c.bytes.c_str());
    EXPECT_EQ(Read(kEditBox1Title), c.bytes);
    EXPECT_EQ(box->text(), c.shown);
  }
  Write(kEditBox1Title, nullptr);
  EXPECT_EQ(Read(kEditBox1Title), "");

  Write(kEditBox1Title, "\xb1\xea");
  box->setFocus();
  box->end(false);
  QTest::keyClicks(box, "x");
  // Typed text is held in the settings file's code page: GBK for a new file.
  EXPECT_EQ(Read(kEditBox1Title), "\xB1\xEAx");

  // Typing into a long text changes what the box shows and keeps the rest;
  // a paste of a long text is kept whole too.
  Write(kEditBox1Title, (std::string(40000, 'a') + "tail").c_str());
  box->setCursorPosition(0);
  QTest::keyClicks(box, "bc");
  EXPECT_EQ(box->text().size(), 32768);
  EXPECT_EQ(Read(kEditBox1Title), "bc" + std::string(40000, 'a') + "tail");
  box->clear();
  QApplication::clipboard()->setText(QString(50000, 'c') + QStringLiteral("end"));
  QTest::keySequence(box, QKeySequence::Paste);
  EXPECT_EQ(box->text().size(), 32768);
  EXPECT_EQ(Read(kEditBox1Title), std::string(50000, 'c') + "end");
  // Selecting all the box shows and typing replaces the rest as well.
  box->selectAll();
  QTest::keyClicks(box, "new");
  EXPECT_EQ(Read(kEditBox1Title), "new");
  // A long paste inside a text: the box shows its start, a character of two
  // units kept whole, and the text reads whole, in order.
  box->setCursorPosition(1);
  QString emoji;
  for (int i = 0; i < 20000; ++i) emoji += QStringLiteral("\U0001F600");
  QApplication::clipboard()->setText(emoji);
  QTest::keySequence(box, QKeySequence::Paste);
  EXPECT_EQ(box->text().size(), 32767);
  std::string expected = "n";
  for (int i = 0; i < 20000; ++i) expected += "\xF0\x9F\x98\x80";
  EXPECT_EQ(Read(kEditBox1Title), expected + "ew");
}

// Whatever font size the desktop gives (a platform theme's 9, 12 or 16
// points), each label's and button's text fits its rectangle and the edit
// boxes' text fits their height: the controls size their text for the layout.
TEST_F(QtWindow, TextsFitTheirControlsAtAnyDesktopFontSize) {
  const QFont desktop = QApplication::font();
  for (const int points : {9, 12, 16}) {
    SCOPED_TRACE(points);
    QFont font = desktop;
    font.setPointSize(points);
    QApplication::setFont(font);
    ASSERT_TRUE(runtime::LoadWindow(kMainWindowId));
    QApplication::processEvents();
    for (const runtime::UnitRecord& record : app::MainWindow().units.subspan(1)) {
      QWidget* widget = TheQtHost().Widget(record.unit);
      if (widget == nullptr) continue;
      SCOPED_TRACE(record.unit);
      const QFontMetrics metrics(widget->font());
      QString text;
      int room = record.rect.width;
      if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
      // A button's frame takes a pixel or two on each side.
      if (auto* button = qobject_cast<QPushButton*>(widget)) {
        text = button->text();
        room -= 4;
      }
      if (!text.isEmpty()) {
        EXPECT_LE(metrics.horizontalAdvance(text), room) << text.toStdString();
      }
      EXPECT_LE(metrics.height(), record.rect.height);
    }
  }
  QApplication::setFont(desktop);
}

}  // namespace

namespace {

// The run time reaching the backend with no host (before the backend's main
// made one, or after it went) stops with a message that says so.
TEST(QtHostDeathTest, TheRunTimeWithNoHostStopsAndSaysSo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        { runtime::qt::QtHost gone; }
        runtime::Host().Size();
      },
      "no Qt host exists");
}

}  // namespace
