/*
 * Checks the main window first as stored data, then as a running program. The Layout tests read
 * app::MainWindow() and compare its handlers, accessible names and creation order with what is
 * expected. The Window tests start the program through runtime::headless, type and click by unit
 * id, then compare the shown texts, the window size and the settings text. A test that starts the
 * window more than once has to clear both the headless state and the settings file in between, or
 * one case would leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/main_window.h"
#include "code_page_text.h"
#include "commands/size_commands.h"
#include "commands/title_icon_commands.h"
#include "program_fixture.h"
#include "runtime/program_entry.h"
#include "runtime/support/code_page.h"
#include "runtime/support/focus_order.h"
#include "settings/settings_load_save.h"

namespace {

using runtime::UnitClass;
using namespace ui;
namespace headless = runtime::headless;

using testing_support::InCodePage;

// A failed conversion becomes a word that matches no expected name, so the comparison fails with a
// readable message.
std::string FromGbk(const char* gbk) { return runtime::GbkToCodePage(gbk).value_or("<invalid>"); }

TEST(Layout, NoHandlerServesTwoEvents) {
  std::set<runtime::Handler> seen;
  for (const runtime::UnitRecord& record : app::MainWindow().units) {
    for (const runtime::EventBinding& binding : record.events) {
      // insert gives false in second when the handler is already in the set, so a handler bound
      // twice fails here.
      EXPECT_TRUE(seen.insert(binding.handler).second);
    }
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST(Layout, NamesEveryControlForScreenReadersAndPutsLabelsBeforeTheirBoxes) {
  const runtime::WindowLayout& layout = app::MainWindow();
  const struct {
    runtime::UnitId unit;
    const char* name;
    runtime::UnitId label;
  } expected[] = {
      {kEditBox1Title, "标题", kLabel1Title}, {kEditBox2IconPath, "图标", kLabel2Icon},
      {kEditBox3Width, "宽度", kLabel3Width}, {kEditBox4Height, "高度", kLabel4Height},
      {kButton2WidthPlus, "宽度加一", 0},     {kButton3WidthMinus, "宽度减一", 0},
      {kButton6ApplyWidth, "应用宽度", 0},    {kButton4HeightPlus, "高度加一", 0},
      {kButton5HeightMinus, "高度减一", 0},   {kButton7ApplyHeight, "应用高度", 0},
      {kButton1Browse, "查找图标", 0},        {kButton8Set, "设置", 0},
  };
  // The cast gives both returns the same type, which a lambda without a declared return type
  // needs.
  const auto find = [&](runtime::UnitId unit) {
    for (const runtime::UnitRecord& record : layout.units) {
      if (record.unit == unit) return &record;
    }
    return static_cast<const runtime::UnitRecord*>(nullptr);
  };
  // The stored order would not pass the checks below, nor would its reverse, where edit box 3
  // follows label 4: each label has to be moved to its own box.
  const std::vector<const runtime::UnitRecord*> order = runtime::CreationOrder(layout);
  EXPECT_EQ(order.size(), layout.units.size() - 1);
  for (const auto& want : expected) {
    const runtime::UnitRecord* record = find(want.unit);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->accessible_name, nullptr);
    EXPECT_EQ(FromGbk(record->accessible_name), InCodePage(want.name));
    EXPECT_EQ(record->labelled_by, want.label);
    if (want.label == 0) continue;
    // The box's name is its label's caption without the closing colon.
    EXPECT_EQ(FromGbk(find(want.label)->caption), InCodePage(want.name) + InCodePage("："));
    // Compares addresses, so CreationOrder must point at the layout's own records and not at
    // copies.
    const auto box = std::find(order.begin(), order.end(), record);
    // Ends the test if the box comes first, since box - 1 would then step before the vector.
    ASSERT_NE(box, order.begin());
    EXPECT_EQ((*(box - 1))->unit, want.label);
  }
  // Labels set aside, the creation order is the focus order.
  std::vector<const runtime::UnitRecord*> tab_stops;
  for (const runtime::UnitRecord* record : order) {
    if ((record->flags & runtime::kFlagTabStop) != 0) tab_stops.push_back(record);
  }
  EXPECT_EQ(tab_stops, runtime::FocusOrder(layout));
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class Window : public testing_support::ProgramTest {};

TEST_F(Window, StartsAtTheLayoutState) {
  headless::Start(kMainWindowId);
  EXPECT_EQ(headless::ShownWidth(), 262);
  EXPECT_EQ(headless::ShownHeight(), 239);
  EXPECT_EQ(headless::ShownText(kMainWindow), "Tavrelle");
  EXPECT_EQ(headless::ShownText(kEditBox1Title), "");
  EXPECT_EQ(headless::ShownText(kEditBox2IconPath), "");
  // The first showing is a size change: the size boxes hold the window's size.
  EXPECT_EQ(headless::ShownText(kEditBox3Width), "262");
  EXPECT_EQ(headless::ShownText(kEditBox4Height), "239");
  EXPECT_EQ(headless::ShownText(kDialog1OpenIcon), "*.ico");
  EXPECT_EQ(headless::ShownText(kLabel1Title), "标题：");
  EXPECT_FALSE(headless::ShownIcon().has_value());
}

TEST_F(Window, TypingAndClickingLabelsRunsNothing) {
  headless::Start(kMainWindowId);
  // Taken after the start, so the last check covers only the typing and clicking. It also holds
  // when there is no file, as two empty optionals are equal.
  const std::optional<std::string> started = ReadSettings();
  headless::TypeInto(kEditBox1Title, "typed");
  headless::TypeInto(kEditBox3Width, "300");
  for (runtime::UnitId label : {kLabel1Title, kLabel2Icon, kLabel3Width, kLabel4Height}) {
    headless::Click(label);
  }
  EXPECT_EQ(headless::ShownText(kMainWindow), "Tavrelle");
  EXPECT_EQ(headless::ShownWidth(), 262);
  EXPECT_EQ(headless::DialogOpenings(), 0);
  EXPECT_EQ(ReadSettings(), started);
}

TEST_F(Window, EachButtonClickRunsItsHandlerOnce) {
  // The step buttons count from the box, not from the window: width plus gives 250 + 1 = 251, not
  // 263. A second run of the handler would show 252. The other box falls back to the window's
  // size, so the typed 100 becomes 239.
  struct Case {
    runtime::UnitId button;
    std::int32_t width, height;
    std::string width_box, height_box;
  };
  // From a width box of 250 and a height box of 100.
  const Case cases[] = {
      {kButton6ApplyWidth, 250, 239, "250", "239"}, {kButton7ApplyHeight, 262, 100, "262", "100"},
      {kButton2WidthPlus, 251, 239, "251", "239"},  {kButton3WidthMinus, 249, 239, "249", "239"},
      {kButton4HeightPlus, 262, 101, "262", "101"}, {kButton5HeightMinus, 262, 99, "262", "99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width_box + " " + c.height_box);
    headless::Reset();
    headless::Start(kMainWindowId);
    headless::TypeInto(kEditBox3Width, "250");
    headless::TypeInto(kEditBox4Height, "100");
    headless::Click(c.button);
    EXPECT_EQ(headless::ShownWidth(), c.width);
    EXPECT_EQ(headless::ShownHeight(), c.height);
    // The resize is saved once, which puts the window's size into both boxes.
    EXPECT_EQ(headless::ShownText(kEditBox3Width), c.width_box);
    EXPECT_EQ(headless::ShownText(kEditBox4Height), c.height_box);
    // The file holds the size just set, while the next case counts on opening at 262 by 239.
    std::filesystem::remove(SettingsFile());
  }

  headless::Reset();
  headless::Start(kMainWindowId);
  // The answer has to be queued before the click that opens the dialog. It carries no path, and
  // ICO stays empty in the settings below.
  headless::AnswerNextDialog(std::nullopt);
  headless::Click(kButton1Browse);
  EXPECT_EQ(headless::DialogOpenings(), 1);

  headless::TypeInto(kEditBox1Title, "T");
  headless::Click(kButton8Set);
  EXPECT_EQ(headless::ShownText(kMainWindow), "T");
  // Compares the whole text, so key order and line ends count too; the key - holds the width and |
  // the height.
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=T\r\nICO=\r\n-=262\r\n|=239\r\n");
}

TEST_F(Window, ClosingEndsTheProgramWithZeroAndSavesNothing) {
  // The steps are scripted first because ProgramEntry is expected to end the process, not to
  // return.
  EXPECT_EXIT(
      {
        headless::ScriptEventLoop(
            {[] { headless::TypeInto(kEditBox1Title, "not saved"); }, [] { headless::Close(); }});
        app::ProgramEntry();
      },
      ::testing::ExitedWithCode(0), "");
  // (Where the death test runs in a process of its own, its run directory
  // is another one, and nothing is found here.)
  EXPECT_EQ(ReadSettings().value_or("").find("not saved"), std::string::npos);
}

}  // namespace
