// The behaviour every backend must have, written once and run on each: the
// unit table, captions, edit-box bytes, the focus order, sizes and their
// clamping, icons, the dialog's answers, and events reaching their handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/main_window.h"
#include "backend_driver.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/file_access.h"
#include "runtime/runtime.h"
#include "runtime/support/code_page.h"
#include "runtime/support/focus_order.h"
#include "runtime/test_door.h"
#include "runtime/window_host.h"
#include "tests/code_page_text.h"
#include "tests/profile_items.h"
#include "tests/program_folder_fixture.h"
#include "ui/units.h"

namespace {

// What a backend cannot show is skipped, with its reason printed.
#define SKIP_UNLESS(feature) \
  if (auto reason = Driver().Unsupported(feature)) GTEST_SKIP() << *reason

using contract::Driver;
using contract::Feature;
using namespace ui;

using testing_support::Utf8;

std::string GbkAsUtf8(const char* gbk) { return Utf8(runtime::GbkToUtf16(gbk).value()); }

class Contract : public testing_support::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Driver().Load();
  }
  void TearDown() override {
    Driver().Unload();
    ProgramFolderTest::TearDown();
  }

  // Waits until the window has come to rest (the same size and place on two
  // looks in a row) and the program has heard its size: the size report
  // puts that size into the size boxes and into Start.ini. A report on the
  // backend's timer comes within a fraction of a second; the bound is for a
  // loaded machine.
  void WaitForSizeReport() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::optional<std::pair<runtime::OuterSize, runtime::ScreenPoint>> last_look;
    for (;;) {
      Driver().PumpEvents();
      const runtime::OuterSize size = Size();
      const std::pair look{size, runtime::Host().Position()};
      const bool at_rest = last_look == look;
      last_look = look;
      const std::string width = std::to_string(size.width);
      const std::string height = std::to_string(size.height);
      const std::string saved =
          runtime::ReadRegularFile((folder_ / "Start.ini").string().c_str()).value_or("");
      const bool heard = Read(kEditBox3Width, runtime::kPropertyText) == width &&
                         Read(kEditBox4Height, runtime::kPropertyText) == height &&
                         saved.find("-=" + width + "\r\n") != std::string::npos &&
                         saved.find("|=" + height + "\r\n") != std::string::npos;
      if (at_rest && heard) return;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the window did not come to rest, or the program did not hear its size "
                      << width << " x " << height << "; the boxes hold "
                      << Read(kEditBox3Width, runtime::kPropertyText).value_or("") << " x "
                      << Read(kEditBox4Height, runtime::kPropertyText).value_or("")
                      << ", Start.ini holds " << saved;
        return;
      }
    }
  }

  // Waits, where nothing is to change, until the run time says nothing is
  // on its way that could still change the window or Start.ini (no size
  // report due, no size the window manager has yet to apply, its frame
  // followed), on two looks in a row that find the window's size and place
  // alike.
  void WaitUntilQuiet() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool quiet_before = false;
    std::pair<runtime::OuterSize, runtime::ScreenPoint> quiet_look{};
    for (;;) {
      Driver().PumpEvents();
      const std::pair look{Size(), runtime::Host().Position()};
      const bool quiet = runtime::WindowQuietForTesting();
      if (quiet && quiet_before && look == quiet_look) return;
      quiet_before = quiet;
      quiet_look = look;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the window did not come to rest";
        return;
      }
    }
  }

  // Pumps the window system's events until `reached`, for at most ten
  // seconds, the bound for a loaded machine.
  template <typename Condition>
  static void WaitUntil(Condition reached, const char* what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!reached()) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "waited in vain for " << what;
        return;
      }
      Driver().PumpEvents();
    }
  }

  static std::optional<std::string> Read(runtime::UnitId unit, runtime::PropertyId property) {
    runtime::OwnedText text = runtime::ReadProperty(kMainWindowId, unit, property, -1).text;
    if (text == nullptr) return std::nullopt;
    std::string bytes = text;
    runtime::ReleaseValue(text);
    return bytes;
  }
  static void Write(runtime::UnitId unit, runtime::PropertyId property, const char* text) {
    runtime::WriteProperty(kMainWindowId, unit, property, -1, runtime::TextValue(text));
  }
  static runtime::OuterSize Size() {
    return {
        runtime::ReadProperty(kMainWindowId, kMainWindow, runtime::kPropertyWidth, -1).integer,
        runtime::ReadProperty(kMainWindowId, kMainWindow, runtime::kPropertyHeight, -1).integer};
  }
  static void WriteSize(std::int32_t width, std::int32_t height) {
    runtime::WriteProperty(kMainWindowId, kMainWindow, runtime::kPropertyWidth, -1,
                           runtime::IntegerValue(width));
    runtime::WriteProperty(kMainWindowId, kMainWindow, runtime::kPropertyHeight, -1,
                           runtime::IntegerValue(height));
  }
};

TEST_F(Contract, BuildsEveryUnitOfTheLayoutWithItsCaption) {
  EXPECT_EQ(Read(kMainWindow, runtime::kPropertyText), "Tavrelle");
  EXPECT_EQ(Driver().ShownText(kMainWindow), "Tavrelle");
  EXPECT_EQ(Size(), (runtime::OuterSize{262, 239}));
  EXPECT_EQ(Read(kDialog1OpenIcon, runtime::kPropertyFileName), "*.ico");
  const bool geometry = !Driver().Unsupported(Feature::kGeometry);
  for (const runtime::UnitRecord& record : app::MainWindow().units.subspan(1)) {
    SCOPED_TRACE(record.unit);
    if (record.unit_class == runtime::UnitClass::kCommonDialog) {
      if (geometry) {
        EXPECT_FALSE(Driver().ShownRect(record.unit).has_value()) << "never drawn";
      }
      continue;
    }
    if (geometry) {
      const std::optional<runtime::UnitRect> rect = Driver().ShownRect(record.unit);
      ASSERT_TRUE(rect.has_value());
      EXPECT_EQ(rect->left, record.rect.left);
      EXPECT_EQ(rect->top, record.rect.top);
      EXPECT_EQ(rect->width, record.rect.width);
      EXPECT_EQ(rect->height, record.rect.height);
    }
    // Captions read back in the run time's code page; the text boxes start
    // empty, the size boxes with the size the window is first shown at.
    std::string caption = GbkAsUtf8(record.InitialText());
    std::string read_back = runtime::GbkToCodePage(record.InitialText()).value();
    if (record.unit == kEditBox3Width) caption = read_back = "262";
    if (record.unit == kEditBox4Height) caption = read_back = "239";
    EXPECT_EQ(Driver().ShownText(record.unit), caption);
    const std::optional<std::string> read = Read(record.unit, runtime::kPropertyText);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, read_back);
  }
  if (!geometry)
    std::printf("rectangles not checked: %s\n", Driver().Unsupported(Feature::kGeometry)->c_str());
}

TEST_F(Contract, EachEditBoxIsDrawnWholeBesideTheLabelThatReachesUnderIt) {
  SKIP_UNLESS(Feature::kPixels);
  const std::uint32_t background = Driver().PixelAt(3, 3);
  for (const runtime::UnitRecord& record : app::MainWindow().units) {
    if (record.unit_class != runtime::UnitClass::kEditBox) continue;
    SCOPED_TRACE(record.unit);
    // The box's left border, halfway down, where its label overlaps it.
    const std::uint32_t border =
        Driver().PixelAt(record.rect.left, record.rect.top + record.rect.height / 2);
    EXPECT_NE(border, background) << std::hex << "the left border is painted over: " << border;
  }
}

TEST_F(Contract, FocusMovesOnlyAmongButtonsAndBoxesRowByRow) {
  SKIP_UNLESS(Feature::kFocus);
  const std::vector<runtime::UnitId> expected = {
      kEditBox1Title,     kEditBox2IconPath,   kButton1Browse,      kEditBox3Width,
      kButton2WidthPlus,  kButton3WidthMinus,  kButton6ApplyWidth,  kEditBox4Height,
      kButton4HeightPlus, kButton5HeightMinus, kButton7ApplyHeight, kButton8Set};
  EXPECT_EQ(Driver().FocusChain(), expected);
  for (runtime::UnitId label : {kLabel1Title, kLabel2Icon, kLabel3Width, kLabel4Height}) {
    EXPECT_FALSE(Driver().TakesFocus(label));
  }
}

TEST_F(Contract, TheCaptionBoxHasTheFocusAtStartAndEnterPressesAFocusedButton) {
  SKIP_UNLESS(Feature::kKeyboard);
  EXPECT_EQ(Driver().Focused(), kEditBox1Title);
  Write(kEditBox3Width, runtime::kPropertyText, "300");
  Driver().PressEnter(kButton2WidthPlus, false);
  EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), "301");
  Driver().PressEnter(kButton3WidthMinus, true);
  EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), "300");
  WaitForSizeReport();
  EXPECT_EQ(Size().width, 300);
  // Enter in a box presses nothing.
  Driver().PressEnter(kEditBox3Width, false);
  WaitForSizeReport();
  EXPECT_EQ(Size().width, 300);
  EXPECT_EQ(Driver().Focused(), kEditBox3Width);
}

// A held Enter presses the focused button once, however long it is held.
TEST_F(Contract, AHeldEnterPressesAFocusedButtonOnce) {
  SKIP_UNLESS(Feature::kKeyboard);
  Write(kEditBox3Width, runtime::kPropertyText, "300");
  Driver().HoldEnter(kButton2WidthPlus, 20);
  EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), "301");
  Driver().HoldEnter(kButton3WidthMinus, 5);
  Driver().PressEnter(kButton3WidthMinus, false);
  EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), "299");
}

TEST_F(Contract, EditBoxesGiveBackTheirBytesUntilTheUserTypes) {
  const std::string cases[] = {
      "plain",
      runtime::GbkToCodePage("\xb1\xea\xcc\xe2").value(),  // 标题 in the run time's code page
      "\xb1\xea\xcc\xe2",                                  // GBK, as the Windows build stores it
      "a\377\376b",                                        // bytes no code page decodes
      std::string(100000, 'x'),
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 20));
    Write(kEditBox1Title, runtime::kPropertyText, bytes.c_str());
    EXPECT_EQ(Read(kEditBox1Title, runtime::kPropertyText), bytes);
  }
  // A box shows the start of a long text; it gives back all of it.
  EXPECT_EQ(Driver().ShownText(kEditBox1Title), std::string(runtime::kLongestShownBoxText, 'x'));
  Write(kEditBox1Title, runtime::kPropertyText, nullptr);
  EXPECT_EQ(Read(kEditBox1Title, runtime::kPropertyText), "");

  Write(kEditBox3Width, runtime::kPropertyText, "25");
  Driver().TypeAtEnd(kEditBox3Width, "0");
  EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), "250");
  EXPECT_EQ(Driver().ShownText(kEditBox3Width), "250");
}

TEST_F(Contract, SizesReadBackAsWrittenAndImpossibleOnesAreClamped) {
  SKIP_UNLESS(Feature::kSizeLimits);
  for (std::int32_t size : {300, 0, -1, INT_MIN, INT_MAX, 250}) {
    SCOPED_TRACE(size);
    WriteSize(size, size);
    // Until the window manager has answered too: it may keep the window a
    // pixel larger than the smallest size it was given, a moment later.
    WaitUntilQuiet();
    const runtime::OuterSize outer = runtime::Host().Size();
    EXPECT_EQ(Size(), outer) << "reads as the window has it";
    EXPECT_GE(outer.width, runtime::kSmallestOuterWidth);
    EXPECT_GE(outer.height, runtime::kSmallestOuterHeight);
    EXPECT_LE(outer.width, runtime::kLargestOuterSize);
    EXPECT_LE(outer.height, runtime::kLargestOuterSize);
    if (size == 300 || size == 250) {
      EXPECT_EQ(outer, (runtime::OuterSize{size, size}));
    }
  }
}

// A first run that sets only a caption, and a file whose sizes hold no
// number, come back at the layout's size rather than a bare title bar.
TEST_F(Contract, AFirstRunThatSetsOnlyACaptionComesBackAtTheLayoutsSize) {
  const std::filesystem::path file = folder_ / "Start.ini";
  WaitForSizeReport();
  Driver().TypeAtEnd(kEditBox1Title, "Demo");
  Driver().Click(kButton8Set);
  Driver().Unload();
  const std::optional<std::string> set = runtime::ReadRegularFile(file.string().c_str());
  Driver().Load();
  WaitForSizeReport();
  EXPECT_EQ(Size(), (runtime::OuterSize{262, 239}));
  EXPECT_EQ(Driver().ShownText(kMainWindow), "Demo");
  EXPECT_EQ(Driver().ShownText(kEditBox3Width), "262");
  EXPECT_EQ(Driver().ShownText(kEditBox4Height), "239");
  WaitUntilQuiet();
  EXPECT_EQ(runtime::ReadRegularFile(file.string().c_str()), set)
      << "a start whose items are stored writes nothing";

  for (const char* sizes : {"-=\r\n|=\r\n", "-= \r\n|=abc\r\n", ""}) {
    SCOPED_TRACE(sizes);
    Driver().Unload();
    std::ofstream(file, std::ios::binary) << "[Start]\r\nName=a\r\n" << sizes;
    Driver().Load();
    WaitForSizeReport();
    EXPECT_EQ(Size(), (runtime::OuterSize{262, 239}));
    const std::string stored = runtime::ReadRegularFile(file.string().c_str()).value_or("");
    EXPECT_NE(stored.find("-=262\r\n|=239\r\n"), std::string::npos) << stored;
  }
}

// Run at several scale factors and DPIs: a stored size, in 96-DPI units,
// comes back exactly, and a start writes the file back unchanged.
TEST_F(Contract, AStoredSizeComesBackExactlyAndTheFileStaysByteForByte) {
  SKIP_UNLESS(Feature::kGeometry);
  const std::filesystem::path file = folder_ / "Start.ini";
  for (const runtime::OuterSize stored :
       {runtime::OuterSize{300, 250}, {320, 240}, {301, 251}, {117, 28}, {555, 333}, {640, 479}}) {
    SCOPED_TRACE(std::to_string(stored.width) + " x " + std::to_string(stored.height));
    const std::string bytes = "[Start]\r\nName=a\r\nICO=\r\n-=" + std::to_string(stored.width) +
                              "\r\n|=" + std::to_string(stored.height) + "\r\n";
    Driver().Unload();
    std::ofstream(file, std::ios::binary) << bytes;
    Driver().Load();
    WaitForSizeReport();
    EXPECT_EQ(Size(), stored);
    EXPECT_EQ(Driver().ShownText(kEditBox3Width), std::to_string(stored.width));
    EXPECT_EQ(runtime::ReadRegularFile(file.string().c_str()).value_or(""), bytes);
  }
}

// A size stored on a larger screen, or by a close while maximised, brings
// the window back wholly on this screen's work area, caption bar and close
// button within reach. The file and the size boxes keep the stored size, so
// that it comes back whole on the larger screen, until the size is changed
// here; where the file holds no height, the start stores the size it has.
TEST_F(Contract, AStoredSizeLargerThanTheScreenComesBackWhollyOnItAndStaysStored) {
  const std::optional<runtime::ScreenRect> area = runtime::Host().WorkArea();
  if (!area) GTEST_SKIP() << "no screen";
  const std::filesystem::path file = folder_ / "Start.ini";
  const auto saved = [&] { return runtime::ReadRegularFile(file.string().c_str()).value_or(""); };
  const std::string wider = std::to_string(area->width + 300);
  const std::string taller = std::to_string(area->height + 300);
  const struct {
    std::string width, height;
    runtime::OuterSize shown;
    bool kept;
  } cases[] = {
      {std::to_string(area->width + 8),
       std::to_string(area->height + 8),
       {area->width, area->height},
       true},
      {wider, taller, {area->width, area->height}, true},
      {wider, "200", {area->width, 200}, true},
      {"300", taller, {300, area->height}, true},
      {wider, "", {area->width, 239}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width + " x " + c.height);
    const std::string bytes =
        "[Start]\r\nName=a\r\nICO=\r\n-=" + c.width + "\r\n|=" + c.height + "\r\n";
    Driver().Unload();
    std::ofstream(file, std::ios::binary) << bytes;
    Driver().Load();
    if (!c.kept) {
      WaitForSizeReport();
      EXPECT_EQ(Size(), c.shown);
      continue;
    }
    WaitUntilQuiet();
    const runtime::OuterSize size = Size();
    const runtime::ScreenPoint corner = runtime::Host().Position();
    EXPECT_EQ(size, c.shown);
    EXPECT_GE(corner.left, area->left);
    EXPECT_GE(corner.top, area->top);
    EXPECT_LE(corner.left + size.width, area->left + area->width);
    EXPECT_LE(corner.top + size.height, area->top + area->height);
    EXPECT_EQ(saved(), bytes);
    EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), c.width);
    EXPECT_EQ(Read(kEditBox4Height, runtime::kPropertyText), c.height);
    // 设置 stores the boxes, which hold the stored size.
    Driver().Click(kButton8Set);
    EXPECT_EQ(saved(), bytes);
    // A size the program gives is a change: the window's size is stored.
    Driver().Click(kButton2WidthPlus);
    WaitForSizeReport();
    EXPECT_EQ(Size(),
              (runtime::OuterSize{std::min(std::stoi(c.width) + 1, area->width), c.shown.height}));
  }
}

TEST_F(Contract, ASizeTheWindowCannotHaveIsNeitherShownInTheBoxesNorStored) {
  SKIP_UNLESS(Feature::kSizeLimits);
  const auto saved = [&] {
    return runtime::ReadRegularFile((folder_ / "Start.ini").string().c_str()).value_or("");
  };
  for (const char* typed : {"0", "1", "-1"}) {
    SCOPED_TRACE(std::string("typed '") + typed + "'");
    // The width's size report rewrites both boxes: the height is typed after it.
    Write(kEditBox3Width, runtime::kPropertyText, typed);
    Driver().Click(kButton6ApplyWidth);
    WaitForSizeReport();
    Write(kEditBox4Height, runtime::kPropertyText, typed);
    Driver().Click(kButton7ApplyHeight);
    WaitForSizeReport();
    // The window takes its smallest size, or the little more a window
    // manager keeps it at (one pixel of height under Wine).
    const runtime::OuterSize size = Size();
    constexpr std::int32_t kWindowManagersMargin = 8;
    EXPECT_GE(size.width, runtime::kSmallestOuterWidth);
    EXPECT_LE(size.width, runtime::kSmallestOuterWidth + kWindowManagersMargin);
    EXPECT_GE(size.height, runtime::kSmallestOuterHeight);
    EXPECT_LE(size.height, runtime::kSmallestOuterHeight + kWindowManagersMargin);
    // The boxes and the file hold the size the window really has.
    EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), std::to_string(size.width));
    EXPECT_EQ(Read(kEditBox4Height, runtime::kPropertyText), std::to_string(size.height));
    EXPECT_NE(saved().find("-=" + std::to_string(size.width) + "\r\n"), std::string::npos);
    EXPECT_NE(saved().find("|=" + std::to_string(size.height) + "\r\n"), std::string::npos);
  }
  // At the largest height the window can have, "+" takes the box no further.
  Write(kEditBox4Height, runtime::kPropertyText, "100000");
  Driver().Click(kButton7ApplyHeight);
  WaitForSizeReport();
  const std::int32_t largest = Size().height;
  EXPECT_LT(largest, 100000);
  EXPECT_EQ(Read(kEditBox4Height, runtime::kPropertyText), std::to_string(largest));
  const std::string before = saved();
  Driver().Click(kButton4HeightPlus);
  WaitForSizeReport();
  EXPECT_EQ(Size().height, largest);
  EXPECT_EQ(Read(kEditBox4Height, runtime::kPropertyText), std::to_string(largest));
  EXPECT_EQ(saved(), before);
}

// A size box that holds no number alone leaves that side of the window as
// it is, for its "=", "+" and "-" alike: nothing changes, nothing is stored.
TEST_F(Contract, ASizeBoxThatHoldsNoNumberLeavesTheWindowAsItIs) {
  WaitForSizeReport();
  const runtime::OuterSize size = Size();
  const auto saved = [&] {
    return runtime::ReadRegularFile((folder_ / "Start.ini").string().c_str()).value_or("");
  };
  const std::string before = saved();
  for (const char* typed : {"", "   ", "abc", "12abc", "0x1F4"}) {
    SCOPED_TRACE(std::string("typed '") + typed + "'");
    Write(kEditBox3Width, runtime::kPropertyText, typed);
    Write(kEditBox4Height, runtime::kPropertyText, typed);
    for (runtime::UnitId button : {kButton6ApplyWidth, kButton2WidthPlus, kButton3WidthMinus,
                                   kButton7ApplyHeight, kButton4HeightPlus, kButton5HeightMinus}) {
      Driver().Click(button);
    }
    WaitUntilQuiet();
    EXPECT_EQ(Size(), size);
    EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), typed);
    EXPECT_EQ(Read(kEditBox4Height, runtime::kPropertyText), typed);
    EXPECT_EQ(saved(), before);
  }
}

// A box is given the start of a long text to show; typing there keeps the
// rest after it.
TEST_F(Contract, TypingIntoALongTextKeepsWhatTheBoxDoesNotShow) {
  const std::size_t shown = runtime::kLongestShownBoxText;
  Write(kEditBox1Title, runtime::kPropertyText, (std::string(shown + 7000, 'x') + "tail").c_str());
  EXPECT_EQ(Driver().ShownText(kEditBox1Title), std::string(shown, 'x'));
  Driver().TypeAtEnd(kEditBox1Title, "y");
  EXPECT_EQ(Read(kEditBox1Title, runtime::kPropertyText),
            std::string(shown, 'x') + "y" + std::string(7000, 'x') + "tail");
}

// What the user types over all a box shows replaces the rest the box was
// not given too; over less, the rest stays after what is typed.
TEST_F(Contract, TypingOverAllABoxShowsReplacesTheRestItWasNotGiven) {
  const std::size_t shown = runtime::kLongestShownBoxText;
  const std::string rest = std::string(7000, 'x') + "tail";
  struct Case {
    std::size_t start;
    std::size_t end;
    const char* typed;
    std::string expected;
  };
  const Case cases[] = {
      {0, shown, "new", "new"},
      {0, shown, "", ""},
      {1, shown, "new", "x" + std::string("new") + rest},
      {0, shown - 1, "new", "new" + std::string("x") + rest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "[" << c.start << ", " << c.end << ") typed '" << c.typed << "'");
    Write(kEditBox1Title, runtime::kPropertyText, (std::string(shown, 'x') + rest).c_str());
    Driver().TypeOverSelection(kEditBox1Title, c.start, c.end, c.typed);
    const std::optional<std::string> read = Read(kEditBox1Title, runtime::kPropertyText);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), c.expected.size());
    EXPECT_TRUE(*read == c.expected) << "read starts " << read->substr(0, 40);
  }
}

// Typing past what a box shows, in a box filled to just below it: the box
// keeps showing what it can, and the rest is kept, unseen, after it.
TEST_F(Contract, TypingPastWhatABoxShowsKeepsTheRestUnseen) {
  const std::string full(runtime::kLongestShownBoxText - 1, 'x');
  // Compared by their ends: a failure prints no megabytes.
  const auto after_full = [&](const std::optional<std::string>& text) -> std::string {
    if (!text || text->compare(0, full.size(), full) != 0) return "no box filled to the limit";
    return text->substr(full.size());
  };
  Write(kEditBox1Title, runtime::kPropertyText, "");
  Driver().PasteAtEnd(kEditBox1Title, full);
  ASSERT_EQ(after_full(Driver().ShownText(kEditBox1Title)), "");
  Driver().TypeAtEnd(kEditBox1Title, "yz");
  EXPECT_EQ(after_full(Driver().ShownText(kEditBox1Title)), "y");
  EXPECT_EQ(after_full(Read(kEditBox1Title, runtime::kPropertyText)), "yz");
  // Typed at the end of what the box shows, which is before what it keeps
  // unseen, as in the box of a long text the program wrote.
  Driver().TypeAtEnd(kEditBox1Title, "!");
  EXPECT_EQ(after_full(Read(kEditBox1Title, runtime::kPropertyText)), "y!z");
  // Stored whole, and back whole at the next start.
  Driver().Click(kButton8Set);
  Driver().Unload();
  Driver().Load();
  EXPECT_EQ(after_full(Driver().ShownText(kEditBox1Title)), "y");
  EXPECT_EQ(after_full(Read(kEditBox1Title, runtime::kPropertyText)), "y!z");
}

// The created event reaches the program though the window is never
// painted (started minimised, say): its settings load all the same.
TEST_F(Contract, AWindowThatIsNeverPaintedStillLoadsItsSettings) {
  Driver().Unload();
  std::ofstream(folder_ / "Start.ini", std::ios::binary)
      << "[Start]\r\nName=Loaded\r\n-=300\r\n|=250\r\n";
  Driver().LoadUnpainted();
  WaitUntil([] { return Driver().ShownText(kMainWindow) == "Loaded"; }, "the created event");
  // A window never shown may take the size a moment after its caption.
  WaitUntil([] { return Size() == runtime::OuterSize{300, 250}; }, "the stored size");
  EXPECT_EQ(Size(), (runtime::OuterSize{300, 250}));
  EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), "300");
}

// The captions that files from either build, from Chinese Windows programs
// and from UTF-8 editors show: the same on every backend.
TEST_F(Contract, EveryStartIniShowsItsCaptionAsWritten) {
  struct Case {
    const char* why;
    std::string file;
    const char* caption;
  };
  const Case cases[] = {
      {"GBK, from the Windows build", "[Start]\r\nName=\xB1\xEA\xCC\xE2\r\n-=320\r\n|=240\r\n",
       "标题"},
      {"GBK that is valid UTF-8 too", "[Start]\r\nName=\xD1\xA7\xCF\xB0\xC6\xBD\xCC\xA8\r\n",
       "学习平台"},
      {"UTF-8 without a byte order mark", "[Start]\r\nName=中文测试\r\nICO=\r\n", "中文测试"},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[Start]\r\nName=演示\r\n", "演示"},
      {"UTF-16",
       std::string("\xFF\xFE[\0S\0t\0a\0r\0t\0]\0\r\0\n\0N\0a\0m\0e\0=\0\x07\x68\x98\x98", 34),
       "标题"},
      {"a GBK icon path beside an ambiguous caption",
       "[Start]\r\nName=\xD1\xA7\xCF\xB0\r\nICO=C:\\\xCD\xBC\xB1\xEA\\a.ico\r\n", "学习"},
      {"a caption of an older Linux build beside a GBK icon path",
       "[Start]\r\nName=中文\r\nICO=C:\\\xCD\xBC\xB1\xEA\\a.ico\r\n", "中文"},
      {"a caption GBK cannot carry, in UTF-8 in a GBK file",
       "[Start]\r\nName=😀标题\r\nICO=C:\\\xCD\xBC\xB1\xEA\\a.ico\r\n", "😀标题"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Driver().Unload();
    std::ofstream(folder_ / "Start.ini", std::ios::binary) << c.file;
    Driver().Load();
    EXPECT_EQ(Driver().ShownText(kMainWindow), c.caption);
    EXPECT_EQ(Driver().ShownText(kEditBox1Title), c.caption);
  }
}

// Short words that both code pages can hold: each reads as its writer
// meant, the common Chinese words a Chinese Windows writes in GBK and the
// words and signs UTF-8 editors write. A text about as likely in both goes
// to the system's own code page: "é" alone is the hanzi 茅 in GBK and
// "±5%" is 卤5%, and they read as written where the system's code page is
// UTF-8; 笑笑 is ЦЦ in UTF-8, and reads as 笑笑 where it is GBK. A letter
// doubled is rarely a word (枚枚 is öö), but "мм" is.
TEST_F(Contract, ShortStoredTextsReadAsTheirWriterMeant) {
  enum class Where : std::uint8_t { kEverywhere, kAnsiIsUtf8, kAnsiIsGbk };
  struct Case {
    std::string bytes;  // as stored
    const char* shown;
    Where where = Where::kEverywhere;
  };
  const auto gbk = [](const char* utf8) {
    return *runtime::Utf16ToLegacy(testing_support::Utf16(utf8));
  };
  // clang-format off
  const Case cases[] = {
      {gbk("谢谢"), "谢谢"},
      {gbk("枚枚"), "枚枚"},
      {gbk("笑笑"), "笑笑", Where::kAnsiIsGbk},
      {gbk("爷爷"), "爷爷", Where::kAnsiIsGbk},
      {gbk("臋"), "臋", Where::kAnsiIsGbk},
      {gbk("一页"), "一页"},
      {gbk("抓住"), "抓住"},
      {gbk("莹莹"), "莹莹"},
      {gbk("默默"), "默默"},
      {gbk("圆圆"), "圆圆"},
      {gbk("遥遥"), "遥遥"},
      {gbk("转"), "转"},
      {"梦幻", "梦幻"},
      {"Demo 嵩山", "Demo 嵩山"},
      {"«%1»", "«%1»"},
      {"Windows и Linux", "Windows и Linux"},
      {"мм", "мм"},
      {"Шүд", "Шүд"},
      {"ｶﾀｶﾅ", "ｶﾀｶﾅ"},
      {"é", "é"},
      {"©", "©"},
      {"±5%", "±5%"},
      {"£20", "£20"},
      {"£5", "£5"},
      {"½ kg", "½ kg"},
      {"©2024", "©2024"},
      {"§4", "§4"},
      {"°C", "°C"},
      {"С.", "С.", Where::kAnsiIsUtf8},
  };
  // clang-format on
  const std::string icon = gbk("C:\\Program Files (x86)\\遥遥\\遥遥.ico");
  for (const Case& c : cases) {
    if (c.where == Where::kAnsiIsUtf8 && !runtime::AnsiIsUtf8()) continue;
    if (c.where == Where::kAnsiIsGbk && runtime::AnsiIsUtf8()) continue;
    SCOPED_TRACE(c.shown);
    Driver().Unload();
    std::ofstream(folder_ / "Start.ini", std::ios::binary)
        << "[Start]\r\nName=" << c.bytes << "\r\nICO=" << icon << "\r\n";
    Driver().Load();
    EXPECT_EQ(Driver().ShownText(kMainWindow), c.shown);
    EXPECT_EQ(Driver().ShownText(kEditBox2IconPath), "C:\\Program Files (x86)\\遥遥\\遥遥.ico");
  }
}

// Typed text goes into a file in the file's own form, where that reads back
// as typed here and in what the platform's readers read: a UTF-8 file stays
// UTF-8 on Linux, a GBK file GBK. On Windows, whose profile functions read a
// file without a mark in the ANSI code page and see no mark but UTF-16LE's,
// a file the ANSI code page cannot keep every text of becomes UTF-16LE, its
// other lines as those functions read them (a UTF-8 file as UTF-8, as an
// editor reads it). New lines end as the file's do.
TEST_F(Contract, TypedTextIsStoredSoThatTheSystemReadsItAsTyped) {
  using testing_support::InAnsi;
  using testing_support::Utf16LeFile;
  const std::string other_gbk = "[Other]\r\nfmt=\xC3\xBF %gs\r\nchar=\xD8\xAA\r\n";  // 每 %gs, 鬲
  const std::string other_gbk_text = "[Other]\r\nfmt=每 %gs\r\nchar=鬲\r\n";
  const std::string rest = "ICO=C:\\\xCD\xBC\xB1\xEA\\a.ico\r\n-=320\r\n|=240\r\n";
  const std::string rest_text = "ICO=C:\\图标\\a.ico\r\n-=320\r\n|=240\r\n";
  const std::string sizes = "-=320\r\n|=240\r\n";
  const std::string utf8_other = "[Other]\r\nnote=中文说明\r\n";
  struct Case {
    const char* why;
    std::string before;
    const char* typed;
    // The file after the save: on Linux, on Windows at 936, at 65001.
    std::string on_linux, at_936, at_65001;
  };
  const auto everywhere = [](const std::string& after) { return std::array{after, after, after}; };
  const auto make = [](const char* why, std::string before, const char* typed,
                       std::array<std::string, 3> after) {
    return Case{why, std::move(before), typed, after[0], after[1], after[2]};
  };
  const Case cases[] = {
      // A stored size keeps the start's size reports out of the file.
      make("a file without texts", "[Start]\r\n" + sizes, "标题",
           {"[Start]\r\n" + sizes + "Name=标题\r\n",
            "[Start]\r\n" + sizes + "Name=" + InAnsi("标题") + "\r\n",
            "[Start]\r\n" + sizes + "Name=标题\r\n"}),
      make("a GBK file", other_gbk + "[Start]\r\nName=x\r\n" + rest, "标题",
           {other_gbk + "[Start]\r\nName=\xB1\xEA\xCC\xE2\r\n" + rest,
            other_gbk + "[Start]\r\nName=\xB1\xEA\xCC\xE2\r\n" + rest,
            // Windows at 65001 reads every line as UTF-8: the file keeps its
            // form, and the new text the form Windows reads.
            other_gbk + "[Start]\r\nName=标题\r\n" + rest}),
      make("an emoji in a GBK file", other_gbk + "[Start]\r\nName=x\r\n" + rest, "😀标题",
           {Utf16LeFile(other_gbk_text + "[Start]\r\nName=😀标题\r\n" + rest_text),
            Utf16LeFile(other_gbk_text + "[Start]\r\nName=😀标题\r\n" + rest_text),
            other_gbk + "[Start]\r\nName=😀标题\r\n" + rest}),
      make("a UTF-8 file with a byte order mark", "\xEF\xBB\xBF[Start]\r\nName=演示\r\n" + sizes,
           "标题",
           {"\xEF\xBB\xBF[Start]\r\nName=标题\r\n" + sizes,
            Utf16LeFile("[Start]\r\nName=标题\r\n" + sizes),
            Utf16LeFile("[Start]\r\nName=标题\r\n" + sizes)}),
      make("a UTF-8 file",
           utf8_other + "[Start]\r\nName=中文测试\r\nICO=/home/用户/a.png\r\n" + sizes, "标题",
           {utf8_other + "[Start]\r\nName=标题\r\nICO=/home/用户/a.png\r\n" + sizes,
            Utf16LeFile(utf8_other + "[Start]\r\nName=标题\r\nICO=/home/用户/a.png\r\n" + sizes),
            utf8_other + "[Start]\r\nName=标题\r\nICO=/home/用户/a.png\r\n" + sizes}),
      make("a UTF-8 file an editor on Linux wrote",
           "[Start]\nName=x\n-=320\n|=240\n[Other]\nGreeting=Grüß Gott\n", "Jähzorn",
           {"[Start]\nName=Jähzorn\n-=320\n|=240\n[Other]\nGreeting=Grüß Gott\n",
            Utf16LeFile("[Start]\nName=Jähzorn\n-=320\n|=240\n[Other]\nGreeting=Grüß Gott\n"),
            "[Start]\nName=Jähzorn\n-=320\n|=240\n[Other]\nGreeting=Grüß Gott\n"}),
      make("a UTF-16LE file", Utf16LeFile("[Start]\r\nName=x\r\n" + sizes), "标题",
           everywhere(Utf16LeFile("[Start]\r\nName=标题\r\n" + sizes))),
      make("a word GBK cannot carry", "[Start]\r\nName=x\r\n" + sizes, "Größe",
           {"[Start]\r\nName=Größe\r\n" + sizes, Utf16LeFile("[Start]\r\nName=Größe\r\n" + sizes),
            "[Start]\r\nName=Größe\r\n" + sizes}),
      // Its GBK bytes are the Latin word "aűb".
      make("a text whose GBK reads as other characters", "[Start]\r\nName=x\r\n" + sizes, "a疟b",
           {"[Start]\r\nName=a疟b\r\n" + sizes, Utf16LeFile("[Start]\r\nName=a疟b\r\n" + sizes),
            "[Start]\r\nName=a疟b\r\n" + sizes}),
      // A line that no code page reads cannot be converted without loss:
      // the file keeps its bytes, and the text goes in as UTF-8.
      make("a file that cannot become UTF-16",
           "[Other]\r\nBytes=\xFF\xFE\x80\r\n[Start]\r\n" + sizes, "Größe",
           everywhere("[Other]\r\nBytes=\xFF\xFE\x80\r\n[Start]\r\n" + sizes + "Name=Größe\r\n")),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Driver().Unload();
    std::ofstream(folder_ / "Start.ini", std::ios::binary) << c.before;
    Driver().Load();
    Write(kEditBox1Title, runtime::kPropertyText, "");
    Driver().TypeAtEnd(kEditBox1Title, c.typed);
    Driver().Click(kButton8Set);
    const std::string& after = !runtime::OthersReadFilesInAnsi() ? c.on_linux
                               : runtime::AnsiIsUtf8()           ? c.at_65001
                                                                 : c.at_936;
    EXPECT_EQ(runtime::ReadRegularFile((folder_ / "Start.ini").string().c_str()), after);
    EXPECT_EQ(Driver().ShownText(kMainWindow), c.typed);
    // And it shows as typed at the next start.
    Driver().Unload();
    Driver().Load();
    EXPECT_EQ(Driver().ShownText(kEditBox1Title), c.typed);
  }
}

// A text whose first byte outside ASCII comes late is read, shown and saved
// as a short one is: with and without a byte order mark, in UTF-8 and in
// GBK, whatever its ASCII start.
TEST_F(Contract, ALongAsciiStartIsShownAndSavedRight) {
  const std::filesystem::path file = folder_ / "Start.ini";
  const std::size_t box = runtime::kLongestShownBoxText;
  const std::size_t title = runtime::kLongestTitle;
  struct Tail {
    const char* mark;
    std::string bytes;
    const char* text;
  };
  const Tail tails[] = {
      {"", "中文", "中文"},   {"", "\xD6\xD0\xCE\xC4", "中文"},  // GBK
      {"", "Größe", "Größe"}, {"\xEF\xBB\xBF", "中文", "中文"}, {"\xEF\xBB\xBF", "Größe", "Größe"},
  };
  for (const std::size_t ascii : {std::size_t{0}, std::size_t{4095}, std::size_t{4096},
                                  std::size_t{5000}, std::size_t{1} << 20}) {
    for (const Tail& tail : tails) {
      SCOPED_TRACE(std::to_string(ascii) + " ASCII bytes before " + tail.text +
                   (*tail.mark ? " behind the mark" : ""));
      Driver().Unload();
      std::ofstream(file, std::ios::binary)
          << tail.mark << "[Start]\r\nName=" << std::string(ascii, 'x') << tail.bytes
          << "\r\n-=320\r\n|=240\r\n";
      Driver().Load();
      const std::string caption = std::string(ascii, 'x') + tail.text;
      const std::u16string wide = testing_support::Utf16(caption);
      EXPECT_EQ(Driver().ShownText(kMainWindow),
                testing_support::Utf8(wide.substr(0, std::min(wide.size(), title))));
      // "!" typed at the end of what the box shows.
      Driver().TypeAtEnd(kEditBox1Title, "!");
      Driver().Click(kButton8Set);
      const std::size_t at = std::min(wide.size(), box);
      const std::u16string typed = wide.substr(0, at) + u'!' + wide.substr(at);
      const std::string saved = runtime::ReadRegularFile(file.string().c_str()).value_or("");
      EXPECT_EQ(testing_support::ReadProfileText(saved, "Start", "Name"), typed);
      // Windows' profile functions would take a UTF-8 mark for part of the
      // first line: there such a file becomes UTF-16LE.
      const bool marked = *tail.mark != '\0';
      EXPECT_EQ(saved.starts_with("\xEF\xBB\xBF"), marked && !runtime::OthersReadFilesInAnsi());
      // So does a UTF-8 file where they read the ANSI code page, GBK.
      const bool utf8_at_gbk = runtime::OthersReadFilesInAnsi() && !runtime::AnsiIsUtf8() &&
                               tail.bytes == std::string(tail.text);
      EXPECT_EQ(saved.starts_with("\xFF\xFE"),
                (marked && runtime::OthersReadFilesInAnsi()) || utf8_at_gbk);
      Driver().Unload();
      Driver().Load();
      EXPECT_EQ(Driver().ShownText(kMainWindow),
                testing_support::Utf8(typed.substr(0, std::min(typed.size(), title))));
    }
  }
}

// Text in any script, typed and set, shows as typed at once and at the next
// start, whatever the file held before, and the file's other values read as
// they did.
TEST_F(Contract, TextTypedInAnyScriptComesBackAsTyped) {
  const std::filesystem::path file = folder_ / "Start.ini";
  const char* typed[] = {"Größe",      "Łódź",    "Čeština",  "Tiếng Việt",  "İstanbul",
                         "Ærøskøbing", "Ñandú",   "Straße",   "Café ☕",      "Привет мир",
                         "Ελληνικά",   "العربية", "עברית",    "Nǐ hǎo",      "Zhōngwén",
                         "Où",         "中文",    "学习平台", "Crème brûlée"};
  const std::string others[] = {
      "",                                                                 // a first run
      "[Start]\r\nName=x\r\nICO=\r\n-=300\r\n|=200\r\n",                  // an ASCII file
      "[Start]\r\nName=x\r\nICO=C:\\\xCD\xBC\xB1\xEA\\a.ico\r\n",         // a GBK icon path
      "\xEF\xBB\xBF[Start]\r\nName=x\r\nICO=C:\\Users\\José\\a.ico\r\n",  // UTF-8, marked
  };
  for (const std::string& before : others) {
    for (const char* text : typed) {
      SCOPED_TRACE(std::string(text) + " into " + before);
      Driver().Unload();
      std::filesystem::remove(file);
      if (!before.empty()) std::ofstream(file, std::ios::binary) << before;
      Driver().Load();
      Write(kEditBox1Title, runtime::kPropertyText, "");
      Driver().TypeAtEnd(kEditBox1Title, text);
      Driver().Click(kButton8Set);
      EXPECT_EQ(Driver().ShownText(kMainWindow), text);
      Driver().Unload();
      Driver().Load();
      EXPECT_EQ(Driver().ShownText(kMainWindow), text);
      EXPECT_EQ(Driver().ShownText(kEditBox1Title), text);
      // The icon path beside it reads as before.
      if (before.find("ICO=C:") != std::string::npos) {
        EXPECT_EQ(Driver().ShownText(kEditBox2IconPath).substr(0, 3), "C:\\");
        EXPECT_EQ(Driver().ShownText(kEditBox2IconPath).find("\xEF\xBF\xBD"), std::string::npos);
      }
    }
  }
}

// Files written by hand in UTF-8 without a byte order mark, as Linux
// editors write them; and a byte order mark, which decides.
TEST_F(Contract, HandWrittenUtf8ShowsAsWritten) {
  const char* captions[] = {"Café",         "Привет мир", "Ελληνικά", "العربية", "עברית",
                            "Crème brûlée", "Nǐ hǎo",     "Zhōngwén", "Müller",  "Tiếng Việt"};
  for (const char* caption : captions) {
    for (const char* mark : {"", "\xEF\xBB\xBF"}) {
      SCOPED_TRACE(std::string(caption) + (*mark ? " with a byte order mark" : ""));
      Driver().Unload();
      std::ofstream(folder_ / "Start.ini", std::ios::binary)
          << mark << "[Start]\r\nName=" << caption << "\r\nICO=C:\\Users\\José\\a.ico\r\n";
      Driver().Load();
      EXPECT_EQ(Driver().ShownText(kMainWindow), caption);
      EXPECT_EQ(Driver().ShownText(kEditBox2IconPath), "C:\\Users\\José\\a.ico");
    }
  }
}

TEST_F(Contract, IconsAreSetAndReplaced) {
  SKIP_UNLESS(Feature::kIconPixels);
  std::ifstream file(TAVRELLE_ICON_FIXTURES "/nine-images.ico", std::ios::binary);
  const std::string icon((std::istreambuf_iterator<char>(file)), {});
  ASSERT_FALSE(icon.empty());
  runtime::ByteBlock* block =
      runtime::ReadWholeFile((std::string(TAVRELLE_ICON_FIXTURES) + "/nine-images.ico").c_str());
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(Driver().ShowsProgramIcon());
  const auto write_icon = [](const runtime::ByteBlock* icon_block) {
    runtime::WriteProperty(kMainWindowId, kMainWindow, runtime::kPropertyIcon, -1,
                           runtime::BlockValue(icon_block));
  };
  write_icon(block);
  EXPECT_TRUE(Driver().ShowsProgramIcon());
  write_icon(nullptr);
  EXPECT_FALSE(Driver().ShowsProgramIcon()) << "an absent block restores the default icon";
  write_icon(block);
  EXPECT_TRUE(Driver().ShowsProgramIcon());
  runtime::ReleaseValue(block);
}

// An icon in a folder whose name the ANSI code page has no characters for
// (Korean, an emoji, on a Chinese Windows): typed or picked, the box holds
// its real name, and the icon is applied, then and at the next start.
TEST_F(Contract, AnIconPathInAnyScriptIsKeptAndApplied) {
  SKIP_UNLESS(Feature::kIconPixels);
  const std::filesystem::path folder = folder_ / std::filesystem::path(u8"아이콘 😀");
  std::filesystem::create_directory(folder);
  const std::filesystem::path icon = folder / std::filesystem::path(u8"图标.ico");
  std::filesystem::copy_file(TAVRELLE_ICON_FIXTURES "/nine-images.ico", icon);
  const std::u8string name = icon.u8string();
  const std::string path(name.begin(), name.end());

  Write(kEditBox2IconPath, runtime::kPropertyText, "");
  Driver().TypeAtEnd(kEditBox2IconPath, path);
  Driver().Click(kButton8Set);
  EXPECT_TRUE(Driver().ShowsProgramIcon());
  Driver().Unload();
  Driver().Load();
  EXPECT_EQ(Driver().ShownText(kEditBox2IconPath), path);
  EXPECT_TRUE(Driver().ShowsProgramIcon());

  if (Driver().Unsupported(Feature::kDialog)) return;
  Write(kEditBox2IconPath, runtime::kPropertyText, "");
  Driver().AnswerNextDialog(path);
  Driver().Click(kButton1Browse);
  EXPECT_EQ(Driver().ShownText(kEditBox2IconPath), path);
}

TEST_F(Contract, TheDialogsChoiceBecomesItsFileNameAndACancelKeepsNoChoice) {
  SKIP_UNLESS(Feature::kDialog);
  const std::filesystem::path chosen = folder_ / "chosen.ico";
  std::ofstream(chosen, std::ios::binary) << "icon";
  Driver().AnswerNextDialog(std::nullopt);
  runtime::OpenDialog(kMainWindowId, kDialog1OpenIcon);
  EXPECT_EQ(Read(kDialog1OpenIcon, runtime::kPropertyFileName), "*.ico");
  Driver().AnswerNextDialog(chosen.string());
  runtime::OpenDialog(kMainWindowId, kDialog1OpenIcon);
  const std::optional<std::string> name = Read(kDialog1OpenIcon, runtime::kPropertyFileName);
  ASSERT_TRUE(name.has_value());
  EXPECT_TRUE(std::filesystem::equivalent(*name, chosen)) << *name;
}

// The question whether to retry a save shows the program's own buttons, not
// the system's, and gives the one pressed.
TEST_F(Contract, TheRetryQuestionShowsTheProgramsButtonsAndGivesTheChoice) {
  const struct {
    std::string pressed;
    bool retry;
  } cases[] = {{"重试", true}, {"取消", false}, {"Retry", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressed);
    Driver().AnswerNextRetryQuestion(c.pressed);
    EXPECT_EQ(
        runtime::Host().AskToRetry(u"设置未保存", u"文件正被其他程序占用。", u"重试", u"取消"),
        c.retry);
  }
}

TEST_F(Contract, AClickRunsItsHandlerOnceAndTheSizeItSetsIsSaved) {
  Write(kEditBox3Width, runtime::kPropertyText, "300");
  Driver().Click(kButton2WidthPlus);  // "+": the box steps to 301, then applies
  WaitForSizeReport();
  EXPECT_EQ(Read(kEditBox3Width, runtime::kPropertyText), "301");
  EXPECT_EQ(Size().width, 301);
  // The size change reaches SaveOnResize once the click's handler is done.
  const std::optional<std::string> saved =
      runtime::ReadRegularFile((folder_ / "Start.ini").string().c_str());
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("-=301"), std::string::npos) << *saved;
}

}  // namespace
