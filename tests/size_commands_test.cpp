#include <gtest/gtest.h>

#include "program_fixture.h"
#include "runtime/layout.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;

struct Case {
  const char* box_text;
  runtime::UnitId button;
  const char* box_after;  // what the box shows before any resize is saved
  std::int32_t window;
};

class SizeCommands : public testing_support::ProgramTest {
 protected:
  // Runs one click and reports the box text the command wrote, read before
  // the resize it causes is saved (which would put the window's size there).
  void Check(const Case& c, runtime::UnitId box, bool width) {
    SCOPED_TRACE(std::string(c.box_text) + " on " + std::to_string(c.button));
    headless::Reset();
    runtime::LoadWindow(kMainWindowId);
    headless::TypeInto(box, c.box_text);
    for (const runtime::EventBinding& binding : FindEvents(c.button)) binding.handler();
    EXPECT_EQ(headless::ShownText(box), c.box_after);
    EXPECT_EQ(width ? headless::ShownWidth() : headless::ShownHeight(), c.window);
    EXPECT_EQ(width ? headless::ShownHeight() : headless::ShownWidth(), width ? 239 : 262);
  }
  static std::span<const runtime::EventBinding> FindEvents(runtime::UnitId unit) {
    for (const auto& record : app::MainWindow().units) {
      if (record.unit == unit) return record.events;
    }
    return {};
  }
};

TEST_F(SizeCommands, WidthButtonsSetAndStepTheWindowFromTheBox) {
  const Case cases[] = {
      {"250", kButton6ApplyWidth, "250", 250},
      {"250", kButton2WidthPlus, "251", 251},
      {"250", kButton3WidthMinus, "249", 249},
      {"-0.5", kButton6ApplyWidth, "-0.5", 0},
      {"-3.9", kButton6ApplyWidth, "-3.9", -3},
      {"4294967396", kButton6ApplyWidth, "4294967396", 100},
      {"2147483648", kButton6ApplyWidth, "2147483648", INT32_MIN},
      {"9223372036854775808", kButton6ApplyWidth, "9223372036854775808", 0},
      {"1e400", kButton6ApplyWidth, "1e400", 0},
      // The step shows "inf", which is no number to apply.
      {"1e400", kButton2WidthPlus, "inf", 262},
      {"３００", kButton2WidthPlus, "301", 301},
      // A box that holds no number leaves the window's width as it is.
      {"nan", kButton2WidthPlus, "nan", 262},
      {"", kButton3WidthMinus, "", 262},
      {"abc", kButton6ApplyWidth, "abc", 262},
      {"   ", kButton6ApplyWidth, "   ", 262},
      {"12abc", kButton6ApplyWidth, "12abc", 262},
      {"0x1F4", kButton2WidthPlus, "0x1F4", 262},
  };
  for (const Case& c : cases) Check(c, kEditBox3Width, true);
}

TEST_F(SizeCommands, HeightButtonsSetAndStepTheWindowFromTheBox) {
  const Case cases[] = {
      {"100.7", kButton7ApplyHeight, "100.7", 100},
      {"100.7", kButton4HeightPlus, "101.7", 101},
      {"100.7", kButton5HeightMinus, "99.7", 99},
      {"0", kButton5HeightMinus, "-1", -1},
      {"-2147483648", kButton5HeightMinus, "-2147483649", INT32_MAX},
  };
  for (const Case& c : cases) Check(c, kEditBox4Height, false);
}

TEST_F(SizeCommands, ClickedForRealTheResizeIsSavedWithTheNewSize) {
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox4Height, "100.7");
  headless::Click(kButton4HeightPlus);
  EXPECT_EQ(headless::ShownHeight(), 101);
  EXPECT_EQ(headless::ShownText(kEditBox4Height), "101");
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=\r\nICO=\r\n-=262\r\n|=101\r\n");
}

}  // namespace
