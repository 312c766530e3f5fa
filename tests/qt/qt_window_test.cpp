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

TEST_F(QtWindow, BuildsEveryControlAtItsRectangleWithItsCaption) {
  EXPECT_EQ(TheQtHost().Window()->windowTitle(), "Tavrelle");
  EXPECT_EQ(TheQtHost().Size(), (runtime::OuterSize{262, 239}));
  for (const runtime::UnitRecord& record : MainWindowLayout().units.subspan(1)) {
    SCOPED_TRACE(record.unit);
    QWidget* widget = TheQtHost().Widget(record.unit);
    if (record.unit_class == runtime::UnitClass::kCommonDialog) {
      EXPECT_EQ(widget, nullptr) << "the dialog is never drawn";
      continue;
    }
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(),
              QRect(record.rect.left, record.rect.top, record.rect.width, record.rect.height));
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->isEnabled());
    const auto wide = runtime::GbkToUtf16(record.caption).value();
    const QString caption = QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(button->text(), caption);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->text(), caption);
    }
    // The captions read back as the run time's code page (UTF-8 here).
    if (record.unit_class != runtime::UnitClass::kEditBox) {
      EXPECT_EQ(Read(record.unit), caption.toStdString());
    }
  }
}

TEST_F(QtWindow, FocusMovesOnlyAmongButtonsAndBoxesRowByRow) {
  const runtime::UnitId expected[] = {kEditBox1Title,      kEditBox2IconPath,   kButton1Browse,
                                      kEditBox3Width,      kButton2WidthPlus,   kButton3WidthMinus,
                                      kButton6ApplyWidth,  kEditBox4Height,     kButton4HeightPlus,
                                      kButton5HeightMinus, kButton7ApplyHeight, kButton8Set};
  QWidget* widget = TheQtHost().Widget(expected[0]);
  for (runtime::UnitId unit : expected) {
    SCOPED_TRACE(unit);
    EXPECT_EQ(widget, TheQtHost().Widget(unit));
    do {
      widget = widget->nextInFocusChain();
    } while (widget->focusPolicy() == Qt::NoFocus);
  }
  EXPECT_EQ(widget, TheQtHost().Widget(expected[0])) << "the chain closes after twelve";
  for (runtime::UnitId label : {kLabel1Title, kLabel2Icon, kLabel3Width, kLabel4Height}) {
    EXPECT_EQ(TheQtHost().Widget(label)->focusPolicy(), Qt::NoFocus);
  }
}

TEST_F(QtWindow, EditBoxesGiveBackTheirBytesUntilTheUserEdits) {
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

TEST_F(QtWindow, SizesTheWindowSystemCannotTakeAreClamped) {
  for (std::int32_t size : {0, -1, INT_MIN, INT_MAX, 1, 300}) {
    SCOPED_TRACE(size);
    TheQtHost().SetWidth(size);
    TheQtHost().SetHeight(size);
    QApplication::processEvents();
    const runtime::OuterSize outer = TheQtHost().Size();
    EXPECT_GE(outer.width, 1);
    EXPECT_GE(outer.height, 1);
    EXPECT_LE(outer.width, 16384);
    if (size == 300) {
      EXPECT_EQ(outer, (runtime::OuterSize{size, size}));
    }
  }
}

}  // namespace
