#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <climits>

#include "runtime/code_page.h"
#include "runtime/qt/qt_host.h"
#include "runtime/qt/qt_raw_line_edit.h"
#include "ui/main_window_layout.h"
#include "ui/units.h"

namespace {

using runtime::qt::TheQtHost;
using namespace ui;

class QtWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::RegisterLayout(MainWindowLayout());
    ASSERT_TRUE(runtime::LoadWindow(kMainWindowId));
    QApplication::processEvents();
  }
  static std::string Read(runtime::UnitId unit) {
    return TheQtHost().ReadText(unit, runtime::kPropertyText).value_or("<none>");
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
      {std::string(100000, 'x'), QString(100000, 'x')},
  };
  auto* box = qobject_cast<QLineEdit*>(TheQtHost().Widget(kEditBox1Title));
  for (const Case& c : cases) {
    TheQtHost().WriteText(kEditBox1Title, runtime::kPropertyText, c.bytes.c_str());
    EXPECT_EQ(Read(kEditBox1Title), c.bytes);
    EXPECT_EQ(box->text(), c.shown);
  }
  TheQtHost().WriteText(kEditBox1Title, runtime::kPropertyText, nullptr);
  EXPECT_EQ(Read(kEditBox1Title), "");

  TheQtHost().WriteText(kEditBox1Title, runtime::kPropertyText, "\xb1\xea");
  box->setFocus();
  box->end(false);
  QTest::keyClicks(box, "x");
  EXPECT_EQ(Read(kEditBox1Title), "标x");
}

}  // namespace
