/*
 * Drives the title and icon commands through the headless runtime: each test starts the main
 * window, types into its boxes, clicks a button, then checks what the window shows and what the
 * settings file holds. Set applies caption and icon and saves the boxes, while browsing changes
 * only the icon box. A dialog's answer is queued before the click that opens it. The last test
 * needs no window and calls the text comparison directly.
 */
#include "commands/title_icon_commands.h"

#include <gtest/gtest.h>

#include "program_fixture.h"
#include "tests/code_page_text.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;

class TitleIconCommands : public testing_support::ProgramTest {};

TEST_F(TitleIconCommands, SetAppliesCaptionAndIconThenSavesAllFourBoxes) {
  WriteFile(folder_ / "a.ico", "ICON BYTES");
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox1Title, "标题");
  headless::TypeInto(kEditBox2IconPath, (folder_ / "a.ico").string());
  headless::TypeInto(kEditBox3Width, "500");  // typed, not applied
  headless::Click(kButton8Set);
  EXPECT_EQ(headless::ShownText(kMainWindow), "标题");
  EXPECT_EQ(headless::ShownIcon(), "ICON BYTES");
  EXPECT_EQ(headless::ShownWidth(), 262);
  // The file gets the typed 500 while the window still shows 262, so the save takes its numbers
  // from the boxes and not from the window.
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=" + testing_support::InNewFile("标题") + "\r\nICO=" +
                                (folder_ / "a.ico").string() + "\r\n-=500\r\n|=239\r\n");
}

TEST_F(TitleIconCommands, SetWithEmptyCaptionAndMissingIconStillSaves) {
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox2IconPath, "/no/such/file.ico");
  headless::Click(kButton8Set);
  EXPECT_EQ(headless::ShownText(kMainWindow), "");
  // A path that cannot be loaded still counts as one icon write, and it leaves the window with no
  // icon; the path is saved as typed all the same.
  EXPECT_EQ(headless::IconWrites(), 1);
  EXPECT_FALSE(headless::ShownIcon().has_value());
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=\r\nICO=/no/such/file.ico\r\n-=262\r\n|=239\r\n");
}

TEST_F(TitleIconCommands, BrowseCopiesAChoiceAndLeavesTheBoxAloneOnCancel) {
  headless::Start(kMainWindowId);
  // Read after the start, because a first start stores the size itself; the comparison at the end
  // then covers browsing alone.
  const std::optional<std::string> started = ReadSettings();
  headless::TypeInto(kEditBox2IconPath, "typed");
  headless::AnswerNextDialog(std::nullopt);
  headless::Click(kButton1Browse);
  EXPECT_EQ(headless::ShownText(kEditBox2IconPath), "typed");

  headless::AnswerNextDialog("/icons/a.ico");
  headless::Click(kButton1Browse);
  EXPECT_EQ(headless::ShownText(kEditBox2IconPath), "/icons/a.ico");
  EXPECT_EQ(headless::IconWrites(), 0) << "browsing applies no icon";

  headless::TypeInto(kEditBox2IconPath, "edited by hand");
  headless::AnswerNextDialog(std::nullopt);
  headless::Click(kButton1Browse);
  EXPECT_EQ(headless::ShownText(kEditBox2IconPath), "edited by hand");

  // An answer that looks like a filter pattern is copied like any other choice; only an absent
  // answer means cancel.
  headless::AnswerNextDialog("*.ICO");
  headless::Click(kButton1Browse);
  EXPECT_EQ(headless::ShownText(kEditBox2IconPath), "*.ICO");
  EXPECT_EQ(headless::DialogOpenings(), 4);
  EXPECT_EQ(ReadSettings(), started) << "browsing saves nothing";
}

// 查找 opens in the folder of the path the icon box holds, where that folder
// exists; else in the program's folder.
TEST_F(TitleIconCommands, BrowseOpensWhereTheBoxsIconLies) {
  std::filesystem::create_directory(folder_ / "icons");
  // Korean letters, which a Chinese Windows' code page cannot write.
  std::filesystem::create_directory(folder_ / std::filesystem::path(u8"아이콘"));
  // A file where a folder is expected: the folder part of "plain/a.ico" exists but is no folder,
  // so the dialog falls back to the program's folder.
  WriteFile(folder_ / "plain", "not a folder");
  const std::string program = folder_.string();
  const std::string icons = (folder_ / "icons").string();
  const std::string korean =
      program + static_cast<char>(std::filesystem::path::preferred_separator) + "아이콘";
  struct Case {
    std::string box;
    std::string folder;
  };
  // Only the folder has to exist, not the icon. A relative path counts from the program's folder,
  // and a backslash separates on every platform: "icons\b.ico" opens in icons.
  std::vector<Case> cases = {
      {"", program},
      {icons + "/a.ico", icons},
      {icons + "/missing.ico", icons},
      {"icons\\b.ico", icons},
      {"b.ico", program},
      {"/no/such/folder/a.ico", program},
      {program + "/plain/a.ico", program},
      {korean + "/a.ico", korean},
  };
#ifndef _WIN32
  cases.push_back({"/a.ico", "/"});  // a root keeps its separator
#endif
  headless::Start(kMainWindowId);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    headless::TypeInto(kEditBox2IconPath, c.box);
    headless::AnswerNextDialog(std::nullopt);
    headless::Click(kButton1Browse);
    EXPECT_EQ(headless::DialogStartedIn(), c.folder);
    EXPECT_EQ(headless::ShownText(kEditBox2IconPath), c.box) << "a cancel keeps the box";
  }
}

TEST(CompareTexts, ComparesUnsignedBytesAndTakesAbsentAsEmpty) {
  struct Case {
    const char* first;
    const char* second;
    int result;
  };
  // Results are exactly -1, 0 or 1. Byte 0x80 ranks above 0x7F, which signed chars would reverse
  // (-128 against 127). Case counts, 'I' (0x49) coming before 'i' (0x69), and a text that is the
  // start of a longer one ranks below it.
  const Case cases[] = {
      {nullptr, nullptr, 0},  {nullptr, "", 0},       {"", nullptr, 0},     {nullptr, "a", -1},
      {"a", nullptr, 1},      {"\x80", "\x7F", 1},    {"\x7F", "\x80", -1}, {"*.ico", "*.ico", 0},
      {"*.ICO", "*.ico", -1}, {"*.ico ", "*.ico", 1}, {"ab", "abc", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(commands::CompareTexts(c.first, c.second), c.result)
        << (c.first ? c.first : "(absent)") << " vs " << (c.second ? c.second : "(absent)");
  }
}

}  // namespace
