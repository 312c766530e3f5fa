// What the user hears when settings cannot be saved, and a Start.ini that
// could not be read at the start, which nothing may overwrite.
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "runtime/core/run_time/run_time.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;

class SaveFailures : public testing_support::ProgramTest {};

// Nowhere to save: the settings folder and the user's own folder both lie
// under a plain file, so neither can be made.
TEST_F(SaveFailures, ASetThatCannotSaveSaysSoAndAResizeStaysSilent) {
  WriteFile(folder_ / "plain", "not a folder");
  const auto nowhere = folder_ / "plain" / "tavrelle";
  runtime::OverrideRunDirectoryForTesting(nowhere.string());
  testing_support::UseUserSettingsFolderIn(folder_ / "plain" / "user");
  headless::Start(kMainWindowId);
  headless::ResizeByUser(400, 300);
  EXPECT_TRUE(headless::SaveFailuresShown().empty()) << "a resize tells nothing";

  headless::TypeInto(kEditBox1Title, "标题");
  headless::Click(kButton8Set);
  const std::vector<std::string> shown = headless::SaveFailuresShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("设置没有保存到"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find((folder_ / "plain" / "tavrelle" / "Start.ini").string()),
            std::string::npos)
      << shown[0];
  // The title still takes the caption.
  EXPECT_EQ(headless::ShownText(kMainWindow), "标题");
  // What never reached the file is told once more as the program ends.
  headless::Close();
  runtime::LoadedWindow()->SaveBeforeExit();
  ASSERT_EQ(headless::SaveFailuresShown().size(), 2u);
  EXPECT_NE(headless::SaveFailuresShown()[1].find("设置没有保存到"), std::string::npos);
}

TEST_F(SaveFailures, ASetThatSavesSaysNothing) {
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox1Title, "标题");
  headless::Click(kButton8Set);
  EXPECT_TRUE(headless::SaveFailuresShown().empty());
  EXPECT_TRUE(ReadSettings().has_value());
}

// A Start.ini that was there but could not be read (here a folder stands in
// its place, as unreadable to the program as a file another program holds):
// nothing is saved over it, a Set says so, and once it reads its values are
// loaded as a start loads them before anything is saved.
TEST_F(SaveFailures, AStartIniThatCouldNotBeReadIsNeitherOverwrittenNorForgotten) {
  std::filesystem::create_directory(SettingsFile());
  headless::Start(kMainWindowId);
  EXPECT_EQ(headless::ShownText(kMainWindow), "Tavrelle");
  headless::ResizeByUser(400, 300);
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
  EXPECT_TRUE(headless::SaveFailuresShown().empty());
  headless::Click(kButton8Set);
  ASSERT_EQ(headless::SaveFailuresShown().size(), 1u);
  EXPECT_NE(headless::SaveFailuresShown()[0].find("无法读取"), std::string::npos);

  // The holder lets go.
  std::filesystem::remove(SettingsFile());
  const std::string stored = "[Start]\r\nName=Stored\r\nICO=\r\n-=300\r\n|=200\r\n";
  WriteSettings(stored);
  headless::ResizeByUser(500, 400);
  EXPECT_EQ(headless::ShownText(kMainWindow), "Stored");
  EXPECT_EQ(headless::ShownText(kEditBox1Title), "Stored");
  EXPECT_EQ(SettingsItem("Name"), "Stored");
  headless::TypeInto(kEditBox1Title, "New");
  headless::Click(kButton8Set);
  EXPECT_EQ(SettingsItem("Name"), "New");
  EXPECT_EQ(headless::SaveFailuresShown().size(), 1u) << "nothing more to tell";
}

// A Start.ini another program held at the start: what the user typed
// meanwhile is kept once the file reads, and the stored values fill the
// rest; the first save stores the typing and nothing of the layout's.
TEST_F(SaveFailures, TypingWhileTheFileCouldNotBeReadSurvivesItsLoading) {
  std::filesystem::create_directory(SettingsFile());
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox1Title, "Typed");
  std::filesystem::remove(SettingsFile());
  WriteSettings("[Start]\r\nName=Stored\r\nICO=s.ico\r\n-=300\r\n|=200\r\n");
  headless::Click(kButton8Set);
  EXPECT_EQ(headless::ShownText(kEditBox1Title), "Typed");
  EXPECT_EQ(headless::ShownText(kMainWindow), "Typed");
  EXPECT_EQ(headless::ShownText(kEditBox2IconPath), "s.ico");
  EXPECT_EQ(headless::ShownWidth(), 300);
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=Typed\r\nICO=s.ico\r\n-=300\r\n|=200\r\n");
}

}  // namespace
