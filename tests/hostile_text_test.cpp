/*
 * Gives the program awkward captions and settings files and checks that it still saves, loads and
 * starts. The first test goes full circle: it writes a settings file, types and sets a caption,
 * inspects the saved file and starts again from it. The second puts something odd in the file's
 * place before the start. The headless state is reset before each start, so what a new window
 * shows comes from the file or the program's defaults.
 */
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/profile_format.h"
#include "runtime/core/text/stored_text.h"
#include "tests/code_page_text.h"
#include "tests/profile_items.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;
using testing_support::Utf8;

class HostileText : public testing_support::ProgramTest {};

TEST_F(HostileText, AnyCaptionIsSavedOnOneLineAndLeavesTheOtherItemsAlone) {
  std::string control_characters;
  for (int c = 1; c < 32; ++c) control_characters.push_back(static_cast<char>(c));
  // The second caption holds line breaks followed by what looks like a section and two items.
  // Stored as they are, they would add "-=1" and "|=1" beside the real 300 and 200.
  const std::string captions[] = {
      std::string(1 << 20, 'x'),
      control_characters + "[Start]\r\n-=1\r\n|=1",
      "标题 \xEF\xBF\xBD ÿþ€ 😀 [x] = ; \"quoted\"",
      " \x1a spaced \t",
  };
  for (const std::string& caption : captions) {
    SCOPED_TRACE(caption.substr(0, 40));
    WriteSettings("[Start]\r\nName=old\r\nICO=keep.ico\r\n-=300\r\n|=200\r\n");
    headless::Reset();
    headless::Start(kMainWindowId);
    headless::TypeInto(kEditBox1Title, caption);
    headless::Click(kButton8Set);

    const std::string file = ReadSettings().value();
    // Each CR and each LF becomes one space, so a CR LF pair gives two and the length stays the
    // same.
    std::string expected_name = caption;
    for (char& c : expected_name) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    // Stored in the system's code page, or in a UTF-16 file where that
    // cannot carry it.
    const auto name = testing_support::ReadProfileText(file, "Start", "Name");
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(Utf8(*name), expected_name);
    EXPECT_EQ(testing_support::ReadProfileItem(file, "Start", "ICO"), "keep.ico");
    EXPECT_EQ(testing_support::ReadProfileItem(file, "Start", "-"), "300");
    EXPECT_EQ(testing_support::ReadProfileItem(file, "Start", "|"), "200");
    // The section line and the four items Name, ICO, - and | make five.
    EXPECT_EQ(testing_support::LineCount(file), 5u) << "one line per item";

    // And it all comes back at the next start.
    headless::Reset();
    headless::Start(kMainWindowId);
    // The box gives back the whole caption and shows its start; the title
    // bar shows a shorter start.
    const runtime::OwnedText box =
        runtime::ReadProperty(kMainWindowId, kEditBox1Title, runtime::kPropertyText, -1).text;
    EXPECT_EQ(Utf8(runtime::Decode(box, runtime::ReadingOfText(box))), expected_name);
    // Released only after Decode has read it.
    runtime::ReleaseValue(box);
    // The first caption has 1,048,576 characters: the property returns them all, the box shows
    // 32,768 and the title bar 4,096. The shorter captions are shown whole.
    EXPECT_EQ(headless::ShownText(kEditBox1Title), expected_name.substr(0, 32768));
    EXPECT_EQ(headless::ShownText(kMainWindow), expected_name.substr(0, 4096));
  }
}

TEST_F(HostileText, OddSettingsFilesStillBringUpTheWindow) {
  struct Case {
    const char* why;
    std::function<void()> make;
    std::int32_t width;
  };
  const Case cases[] = {
      {"a directory", [&] { std::filesystem::create_directory(SettingsFile()); }, 262},
      {"binary bytes, no items",
       [&] {
         std::string bytes(4096, '\0');
         // As 131 is odd, each run of 256 bytes holds every byte value once: 0, 131, 6 and so on.
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131);
         WriteSettings(bytes);
       },
       262},
      {"60 MiB with the items at the end",
       [&] { WriteSettings(std::string(60 << 20, ';') + "\r\n[Start]\r\n-=300\r\n"); }, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Clears a directory as well as a file, and must come before make(), which needs the path
    // free.
    std::filesystem::remove_all(SettingsFile());
    c.make();
    headless::Reset();
    headless::Start(kMainWindowId);
    // A width of 262 means that the file gave none; 300 shows that the items after 60 MiB of
    // semicolons were still read.
    EXPECT_EQ(headless::ShownWidth(), c.width);
    EXPECT_EQ(headless::ShownText(kDialog1OpenIcon), "*.ico");
  }
}

}  // namespace
