// What the user hears when settings cannot be saved, and a Start.ini that
// could not be read at the start, which nothing may overwrite.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <functional>

#include "program_fixture.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/save_failure_text.h"
#include "runtime/support/unicode.h"
#include "ui/main_window_layout.h"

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
  EXPECT_NE(headless::SaveFailuresShown()[0].find("这个位置是一个文件夹"), std::string::npos)
      << headless::SaveFailuresShown()[0];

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

// Only a file the item calls use holds the saves back: an icon beside the
// program that cannot be read (a folder in its place) shows no icon, and
// every save lands.
TEST_F(SaveFailures, AnIconThatCannotBeReadHoldsNoSaveBack) {
  std::filesystem::create_directory(folder_ / "app.ico");
  for (const std::string& icon : {(folder_ / "app.ico").string(), std::string("app.ico")}) {
    SCOPED_TRACE(icon);
    headless::Reset();
    WriteSettings("[Start]\r\nName=Stored\r\nICO=" + icon + "\r\n-=300\r\n|=200\r\n");
    headless::Start(kMainWindowId);
    EXPECT_EQ(headless::ShownText(kMainWindow), "Stored");
    EXPECT_FALSE(headless::ShownIcon().has_value());
    headless::TypeInto(kEditBox1Title, "New");
    headless::Click(kButton8Set);
    EXPECT_TRUE(headless::SaveFailuresShown().empty());
    EXPECT_EQ(SettingsItem("Name"), "New");
    headless::Close();
  }
}

// Each reason a save or the start's read fails is told in words, with what
// the user can do, and a system error number only beside the system's own
// words for it.
TEST_F(SaveFailures, EachReasonIsToldInWords) {
  struct Case {
    const char* why;
    std::function<void(const std::filesystem::path& folder)> make;
    std::vector<std::string> told;
  };
  const std::string app_folder = (std::filesystem::path("plain") / "app").string() + "\n";
  std::vector<Case> cases = {
      {"a folder stands in the file's place",
       [](const auto& folder) { std::filesystem::create_directory(folder / "Start.ini"); },
       {"这个位置是一个文件夹，不是文件", "窗口中的值都还在"}},
      {"the file is larger than a read takes",
       [](const auto& folder) {
         WriteFile(folder / "Start.ini", "[Start]\r\nName=big\r\n");
         std::filesystem::resize_file(folder / "Start.ini", runtime::kMaxFileBytes + 1);
       },
       {"文件太大，无法读取"}},
      {"the settings folder lies under a plain file",
       [](const auto& folder) {
         WriteFile(folder / "plain", "not a folder");
         runtime::OverrideRunDirectoryForTesting((folder / "plain" / "app").string());
       },
       {"无法创建保存设置的文件夹", app_folder, "请确认主文件夹存在"}},
  };
#ifndef _WIN32
  cases.push_back({"a FIFO stands there",
                   [](const auto& folder) { mkfifo((folder / "Start.ini").c_str(), 0644); },
                   {"不是普通文件"}});
  cases.push_back({"the file is a link that loops",
                   [](const auto& folder) {
                     std::filesystem::create_symlink(folder / "Start.ini", folder / "Start.ini");
                   },
                   {"写入失败：", strerror(ELOOP), "（错误代码 " + std::to_string(ELOOP) + "）"}});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    headless::Reset();
    std::filesystem::remove_all(SettingsFile());
    runtime::OverrideRunDirectoryForTesting(folder_.string());
    c.make(folder_);
    headless::Start(kMainWindowId);
    headless::TypeInto(kEditBox1Title, "x");
    headless::Click(kButton8Set);
    const std::vector<std::string> shown = headless::SaveFailuresShown();
    ASSERT_EQ(shown.size(), 1u);
    for (const std::string& words : c.told) {
      EXPECT_NE(shown[0].find(words), std::string::npos) << words << " in:\n" << shown[0];
    }
    const bool system_number = c.told.back().starts_with("（错误代码");
    EXPECT_EQ(shown[0].find("错误代码") != std::string::npos, system_number) << shown[0];
  }
}

// A copy that was to go to the user's settings folder, because the file's
// own folder takes none, names that folder: not the file's.
TEST_F(SaveFailures, AUserFolderThatCannotBeMadeIsNamed) {
  const std::string path = (folder_ / "app" / "Start.ini").string();
  const runtime::SaveFailureTexts* words = ui::MainWindowLayout({}).front().save_failure_texts;
  const auto told = [&](const std::string& folder) {
    const runtime::SettingsSession::SaveFailure failure{
        path, {runtime::SaveProblem::kFolderNotMade, ENOENT, runtime::Utf8ToUtf16Lenient(folder)}};
    const std::u16string message = runtime::DescribeSaveFailure(failure, words).message;
    return runtime::Utf16ToUtf8Lenient(message);
  };
  const std::string copy = told("/home/gone/.config/tavrelle");
  EXPECT_NE(copy.find("所在文件夹不允许写入，用来保存副本的用户设置文件夹也无法创建"),
            std::string::npos)
      << copy;
  EXPECT_NE(copy.find("\n/home/gone/.config/tavrelle\n"), std::string::npos) << copy;
  const std::string own = told((folder_ / "app").string());
  EXPECT_NE(own.find("无法创建保存设置的文件夹"), std::string::npos) << own;
  EXPECT_EQ(own.find("副本"), std::string::npos) << own;
}

// Any Start.ini that fits in memory loads: none is too large below the
// stated limit.
TEST_F(SaveFailures, AStartIniOfSeventyMegabytesLoadsAndSaves) {
  std::string stored = "[Start]\r\nName=Large\r\n[Other]\r\n";
  const std::string line = "filler=" + std::string(120, 'x') + "\r\n";
  while (stored.size() < std::size_t{70} * 1024 * 1024) stored += line;
  WriteSettings(stored);
  headless::Start(kMainWindowId);
  EXPECT_EQ(headless::ShownText(kMainWindow), "Large");
  headless::TypeInto(kEditBox1Title, "Larger");
  headless::Click(kButton8Set);
  EXPECT_TRUE(headless::SaveFailuresShown().empty());
  EXPECT_EQ(SettingsItem("Name"), "Larger");
  EXPECT_GT(ReadSettings()->size(), stored.size());
}

// A file too large to read stays so whatever the user does: the first 设置
// tells it, the next ones keep quiet, and nothing is saved over it.
TEST_F(SaveFailures, AFileTooLargeToReadIsToldOnce) {
  WriteSettings("[Start]\r\nName=big\r\n");
  std::filesystem::resize_file(SettingsFile(), runtime::kMaxFileBytes + 1);
  headless::Start(kMainWindowId);
  for (const char* caption : {"one", "two", "three"}) {
    headless::TypeInto(kEditBox1Title, caption);
    headless::Click(kButton8Set);
    EXPECT_EQ(headless::ShownText(kMainWindow), caption);
  }
  ASSERT_EQ(headless::SaveFailuresShown().size(), 1u);
  EXPECT_NE(headless::SaveFailuresShown()[0].find("文件太大"), std::string::npos);
  EXPECT_EQ(std::filesystem::file_size(SettingsFile()), runtime::kMaxFileBytes + 1);
}

// A value that could not be saved and was then set back is not saved over
// it at exit.
TEST_F(SaveFailures, TheNewestValueWinsOverOneThatCouldNotBeSaved) {
  WriteSettings("[Start]\r\nName=V\r\nICO=\r\n-=262\r\n|=239\r\n");
  headless::Start(kMainWindowId);
  std::filesystem::remove(SettingsFile());
  std::filesystem::create_directory(SettingsFile());
  headless::TypeInto(kEditBox1Title, "W");
  headless::Click(kButton8Set);
  headless::TypeInto(kEditBox1Title, "V");
  headless::Click(kButton8Set);
  EXPECT_EQ(headless::SaveFailuresShown().size(), 2u);
  std::filesystem::remove(SettingsFile());
  WriteSettings("[Start]\r\nName=V\r\nICO=\r\n-=262\r\n|=239\r\n");
  headless::Close();
  runtime::LoadedWindow()->SaveBeforeExit();
  EXPECT_EQ(SettingsItem("Name"), "V");
}

}  // namespace
