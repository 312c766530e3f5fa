#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iostream>

#include "program_fixture.h"
#include "runtime/core/settings/file_redirect.h"
#include "settings/settings_file.h"
#include "settings/settings_load_save.h"
#include "tests/code_page_text.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;

class SettingsPathTest : public testing_support::ProgramTest {
 protected:
  // Copies the text before releasing it, because the fixture counts a path left unreleased as a
  // failure.
  std::string Path() {
    runtime::OwnedText path = settings::SettingsPath();
    std::string bytes = path;
    runtime::ReleaseValue(path);
    return bytes;
  }
};

TEST_F(SettingsPathTest, JoinsTheRunDirectoryAndTheFileNameWithNothingBetween) {
  // The path is the directory followed by "\Start.ini", with no separator adjusted: a directory
  // that ends in a backslash gives two in a row, and an absent directory leaves just the backslash
  // and the name.
  runtime::OverrideRunDirectoryForTesting("/opt/t");
  EXPECT_EQ(Path(), "/opt/t\\Start.ini");
  runtime::OverrideRunDirectoryForTesting("C:\\t\\");
  EXPECT_EQ(Path(), "C:\\t\\\\Start.ini");
  runtime::OverrideRunDirectoryForTesting(std::nullopt, /*absent=*/true);
  EXPECT_EQ(Path(), "\\Start.ini");

  // Null and empty pieces add nothing, so 2 and 3 characters make a text of 5. The result belongs
  // to the caller, who must release it.
  runtime::OwnedText joined = settings::JoinTexts({"ab", nullptr, "", "cde"});
  EXPECT_EQ(std::string(joined), "abcde");
  runtime::ReleaseValue(joined);
  EXPECT_EQ(settings::TextLength(nullptr), 0u);
  // The length ends at the first zero byte, so the b after it is not counted.
  EXPECT_EQ(settings::TextLength("a\0b"), 1u);
  // These two bytes tell unsigned from signed comparison: as a signed char 0x80 would be -128 and
  // sort below 0x7F. With a count of zero nothing is compared and the answer is equal.
  const unsigned char low[] = {0x7F}, high[] = {0x80};
  EXPECT_EQ(settings::CompareBytes(low, high, 1), -1);
  EXPECT_EQ(settings::CompareBytes(high, low, 1), 1);
  EXPECT_EQ(settings::CompareBytes(low, high, 0), 0);
}

TEST_F(SettingsPathTest, FileIsPresentWithAnyContentAtAll) {
  EXPECT_FALSE(settings::SettingsFilePresent());
  // A file of zero bytes counts as absent, just like no file; a single line break is enough to
  // make it present.
  WriteSettings("");
  EXPECT_FALSE(settings::SettingsFilePresent());
  WriteSettings("\n");
  EXPECT_TRUE(settings::SettingsFilePresent());
}

// A portable program keeps Start.ini beside itself where it is or can be
// written; an installed one, and one whose folder cannot be written, keep it
// in the user's folder.
TEST(SettingsFolder, BesideAPortableProgramElseInTheUsersFolder) {
  const std::string user = "/home/u/.config/tavrelle";
  struct Case {
    const char* why;
    runtime::ProgramFileFacts facts;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"alone in a writable folder",
       {.program_folder = "/opt/t", .program_folder_writable = true, .user_folder = user},
       "/opt/t"},
      {"a Start.ini beside it, read-only",
       {.program_folder = "/opt/t", .file_beside_program = true, .user_folder = user},
       "/opt/t"},
      {"a read-only Start.ini the user has a copy of",
       {.program_folder = "/opt/t",
        .file_beside_program = true,
        .user_folder = user,
        .user_copy_of_shared_file = true},
       user},
      {"a folder that cannot be written", {.program_folder = "/opt/t", .user_folder = user}, user},
      {"a folder that cannot be written, and no user folder",
       {.program_folder = "/opt/t"},
       "/opt/t"},
      {"no program folder", {.user_folder = user}, user},
      {"installed where the user cannot write",
       {.program_folder = "/usr/bin", .installed_with_share_folder = true, .user_folder = user},
       user},
      {"installed where the user can write",
       {.program_folder = "/home/u/.local/bin",
        .program_folder_writable = true,
        .installed_with_share_folder = true,
        .user_folder = user},
       user},
      {"installed, with a Start.ini an earlier version left beside it",
       {.program_folder = "/home/u/.local/bin",
        .file_beside_program = true,
        .installed_with_share_folder = true,
        .user_folder = user},
       user},
      {"installed, and no user folder",
       {.program_folder = "/home/u/.local/bin",
        .program_folder_writable = true,
        .installed_with_share_folder = true},
       "/home/u/.local/bin"},
      {"the portable archive unpacked where the user can write",
       {.program_folder = "/home/u/t/bin",
        .program_folder_writable = true,
        .installed_with_share_folder = true,
        .portable_marker_beside_program = true,
        .user_folder = user},
       "/home/u/t/bin"},
      {"the portable archive with its Start.ini, read-only",
       {.program_folder = "/opt/t/bin",
        .file_beside_program = true,
        .installed_with_share_folder = true,
        .portable_marker_beside_program = true,
        .user_folder = user},
       "/opt/t/bin"},
      {"the portable archive where the user cannot write",
       {.program_folder = "/opt/t/bin",
        .installed_with_share_folder = true,
        .portable_marker_beside_program = true,
        .user_folder = user},
       user},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runtime::ChooseFolderOfProgramFile(c.facts), c.folder) << c.why;
  }
}

// The files the run time keeps where the rule above says: those the program
// names in its folder, whatever their names, and no other.
TEST_F(SettingsPathTest, AFileOfTheProgramsFolderHasACopyOfTheSameNameInTheUsersFolder) {
  const std::string folder = folder_.string();
  const std::string user = runtime::UserSettingsFolder().value_or("");
  ASSERT_FALSE(user.empty());
  struct Case {
    std::string path;
    std::optional<std::string> copy;
  };
  const Case cases[] = {
      {folder + "\\Start.ini", user + "\\Start.ini"},
      {folder + "/notes.txt", user + "\\notes.txt"},
      {folder + "\\sub\\Start.ini", std::nullopt},
      {folder + "-other\\Start.ini", std::nullopt},
      {"Start.ini", std::nullopt},
      {folder + "\\", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(runtime::InProgramFolder(c.path), c.copy.has_value());
    EXPECT_EQ(runtime::UserCopyOf(c.path), c.copy);
    // A folder tests put in the program's place keeps its files there.
    EXPECT_EQ(runtime::LookUpPlaceOfProgramFile(c.path), c.path);
  }
  runtime::OverrideRunDirectoryForTesting(std::nullopt, /*absent=*/true);
  EXPECT_TRUE(runtime::InProgramFolder("\\Start.ini")) << "joined to no folder";
  EXPECT_FALSE(runtime::InProgramFolder("/etc/Start.ini"));
}

// The lookup from the files, for a file of any name: each layout is made in
// a program folder of its own, and tried where the system lets it be in
// force (root may write what its mode forbids).
TEST_F(SettingsPathTest, EachFileOfTheProgramsFolderIsLookedUpWhereItIsKept) {
  namespace fs = std::filesystem;
  const std::string user = runtime::UserSettingsFolder().value_or("");
  ASSERT_FALSE(user.empty());
  // Each makes its layout around bin/, and says whether it is in force.
  struct Case {
    const char* why;
    std::function<bool(const fs::path& bin)> make;
    bool in_user_folder;
  };
  const auto read_only = [](const fs::path& file) {
    WriteFile(file, "[Start]\r\n");
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    return !runtime::FileIsWritable(file.string());
  };
  const auto user_copy = [&] {
    fs::create_directories(user);
    WriteFile(fs::path(user) / "notes.ini", "[Start]\r\n");
  };
  const auto installed = [](const fs::path& bin) {
    fs::create_directories(bin / ".." / "share" / "applications");
    WriteFile(bin / ".." / "share" / "applications" / "org.tavrelle.Tavrelle.desktop", "");
  };
  const Case cases[] = {
      {"portable, in a folder the user may write", [](const auto&) { return true; }, false},
      {"installed",
       [&](const auto& bin) {
         installed(bin);
         return true;
       },
       true},
      {"the portable archive, its marker beside it",
       [&](const auto& bin) {
         installed(bin);
         WriteFile(bin / "tavrelle.portable", "");
         return true;
       },
       false},
      {"a file beside it the user may not write",
       [&](const auto& bin) { return read_only(bin / "notes.ini"); }, false},
      {"the same, with the user's own copy of it",
       [&](const auto& bin) {
         user_copy();
         return read_only(bin / "notes.ini");
       },
       true},
      {"the user's copy of a file the user may write",
       [&](const auto& bin) {
         user_copy();
         WriteFile(bin / "notes.ini", "[Start]\r\n");
         return true;
       },
       false},
      {"no file, in a folder the user may not write",
       [](const auto& bin) {
         fs::permissions(bin,
                         fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
         return !runtime::FolderIsWritable(bin.string());
       },
       true},
  };
  std::string not_in_force;
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const fs::path bin = folder_ / std::to_string(index++) / "bin";
    fs::create_directories(bin);
    fs::remove_all(fs::path(user));
    const bool in_force = c.make(bin);
    const std::string path = bin.string() + "\\notes.ini";
    const std::string place = runtime::LookUpPlaceOfFile(bin.string(), path);
    // Writable again, for the fixture to remove.
    fs::permissions(bin, fs::perms::owner_all, fs::perm_options::add);
    if (fs::exists(bin / "notes.ini")) {
      fs::permissions(bin / "notes.ini", fs::perms::owner_write, fs::perm_options::add);
    }
    if (!in_force) {
      not_in_force += std::string("\n  ") + c.why;
      continue;
    }
    EXPECT_EQ(place, c.in_user_folder ? user + "\\notes.ini" : path);
  }
  EXPECT_EQ(runtime::LookUpPlaceOfFile(std::nullopt, "\\notes.ini"), user + "\\notes.ini")
      << "no program folder";
  if (!not_in_force.empty())
    std::cout << "Not in force here, so not tried:" << not_in_force << "\n";
}

// LoadSettings on its own, before any size change can be delivered.
class LoadTest : public testing_support::ProgramTest {
 protected:
  void Load(const std::string& file) {
    // An empty string stands for no file at all, not for an empty file. The file has to be in
    // place before LoadSettings runs, and the window has to be loaded by then to receive the
    // values.
    if (!file.empty()) WriteSettings(file);
    runtime::LoadWindow(kMainWindowId);
    settings::LoadSettings();
  }
};

TEST_F(LoadTest, BringsStoredValuesIntoBoxesAndOntoTheWindow) {
  struct Case {
    const char* why;
    std::string file;
    // The box shows the stored text as it is, while width below is the number the window got from
    // it; 300.9 gives "300.9" in the box and a width of 300.
    std::string title, width_box;
    std::int32_t width, height;
    std::string caption;
  };
  // Sizes keep their low 32 bits: 4294967596 is 2^32 + 300 and gives 300, while 2^31 turns into
  // INT32_MIN. Text without a number leaves 262 alone, but 1e400 is a number too large to hold and
  // sets the height to 0. With no file the caption stays "Tavrelle"; a file without a Name empties
  // it.
  const Case cases[] = {
      {"no file", "", "", "", 262, 239, "Tavrelle"},
      // A size that holds no number leaves the window's size as it is.
      {"only a blank line", "\r\n", "", "", 262, 239, ""},
      {"only Name", "[Start]\r\nName=Demo\r\n", "Demo", "", 262, 239, "Demo"},
      {"empty sizes, as a first run's boxes stored them", "[Start]\r\nName=Demo\r\n-=\r\n|= \r\n",
       "Demo", "", 262, 239, "Demo"},
      {"fraction truncated, box unconverted", "[Start]\r\n-=300.9\r\n|=200\r\n", "", "300.9", 300,
       200, ""},
      {"minus one half", "[Start]\r\n-=-0.5\r\n|=-3.9\r\n", "", "-0.5", 0, -3, ""},
      {"zero", "[Start]\r\n-=0\r\n|=0\r\n", "", "0", 0, 0, ""},
      {"low 32 bits", "[Start]\r\n-=4294967596\r\n|=2147483648\r\n", "", "4294967596", 300,
       INT32_MIN, ""},
      {"letters and a number past the double range", "[Start]\r\n-=abc\r\n|=1e400\r\n", "", "abc",
       262, 0, ""},
      {"Chinese title", "[Start]\r\nName=标题\r\n-=300\r\n|=200\r\n", "标题", "300", 300, 200,
       "标题"},
      {"GBK title from the Windows build", "[Start]\r\nName=\xb1\xea\xcc\xe2\r\n", "标题", "", 262,
       239, "标题"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Load writes nothing for an empty string, so a file left by another row would be read in its
    // place.
    std::filesystem::remove(SettingsFile());
    headless::Reset();
    Load(c.file);
    EXPECT_EQ(headless::ShownText(kEditBox1Title), c.title);
    EXPECT_EQ(headless::ShownText(kEditBox3Width), c.width_box);
    EXPECT_EQ(headless::ShownWidth(), c.width);
    EXPECT_EQ(headless::ShownHeight(), c.height);
    EXPECT_EQ(headless::ShownText(kMainWindow), c.caption);
  }
}

TEST_F(LoadTest, GivesTheWindowTheIconFileItNames) {
  // The length is given because these bytes begin with a zero, at which a plain literal would end.
  WriteFile(folder_ / "app.ico", std::string("\0\0\1\0", 4));
  Load("[Start]\r\nICO=" + (folder_ / "app.ico").string() + "\r\n");
  EXPECT_EQ(headless::ShownIcon(), std::string("\0\0\1\0", 4));

  headless::Reset();
  Load("[Start]\r\nICO=" + (folder_ / "missing.ico").string() + "\r\n");
  // A missing icon file still causes one write, which leaves the window with no icon.
  EXPECT_EQ(headless::IconWrites(), 1);
  EXPECT_FALSE(headless::ShownIcon().has_value());
}

TEST_F(LoadTest, ARelativeIconPathNamesAFileBesideTheProgramWhereverItStarted) {
  WriteFile(folder_ / "app.ico", std::string("\0\0\1\0", 4));
  const std::filesystem::path started_in = std::filesystem::current_path();
  // Started from another folder, as a desktop's menu starts it.
  std::filesystem::create_directory(folder_ / "elsewhere");
  // A decoy of the same name in the working directory: a path resolved from there would show these
  // bytes instead.
  WriteFile(folder_ / "elsewhere" / "app.ico", "not this one");
  std::filesystem::current_path(folder_ / "elsewhere");
  Load("[Start]\r\nICO=app.ico\r\n");
  // The working directory belongs to the whole process, and this one lies inside the folder that
  // the clean-up deletes, so it is put back before anything is checked.
  std::filesystem::current_path(started_in);
  EXPECT_EQ(headless::ShownIcon(), std::string("\0\0\1\0", 4));
  EXPECT_EQ(headless::ShownText(kEditBox2IconPath), "app.ico")
      << "the box keeps the path as stored";
}

TEST_F(LoadTest, BuildsTheSettingsPathAnewForEveryAccess) {
  runtime::LoadWindow(kMainWindowId);
  // The counter is a running total, so each step takes a new starting value and checks the
  // difference. WriteSettings uses the fixture's own path and adds nothing to it.
  std::size_t before = runtime::RunDirectoryQueries();
  settings::LoadSettings();
  EXPECT_EQ(runtime::RunDirectoryQueries() - before, 1u) << "no file: the presence test only";

  WriteSettings("[Start]\r\nName=x\r\n");
  before = runtime::RunDirectoryQueries();
  settings::LoadSettings();
  EXPECT_EQ(runtime::RunDirectoryQueries() - before, 7u) << "presence test and six item reads";

  before = runtime::RunDirectoryQueries();
  settings::SaveSettings();
  EXPECT_EQ(runtime::RunDirectoryQueries() - before, 4u) << "one per item written";
}

// The program asks for the run directory at every access; a handler works
// the folder out from the files once, and the next handler anew.
TEST_F(LoadTest, WorksTheSettingsFolderOutOncePerHandler) {
  const std::string stored = "[Start]\r\nName=x\r\nICO=\r\n-=262\r\n|=239\r\n";
  WriteSettings(stored);
  std::size_t asked = runtime::RunDirectoryQueries();
  std::size_t looked_up = runtime::SettingsFolderLookups();
  headless::Start(kMainWindowId);
  EXPECT_GT(runtime::RunDirectoryQueries() - asked, 1u);
  EXPECT_EQ(runtime::SettingsFolderLookups() - looked_up, 2u)
      << "the start: its load, and the size change it reports";

  // Another folder between two handlers is the one the next handler saves to.
  const std::filesystem::path other = folder_ / "other";
  std::filesystem::create_directory(other);
  runtime::OverrideRunDirectoryForTesting(other.string());
  asked = runtime::RunDirectoryQueries();
  looked_up = runtime::SettingsFolderLookups();
  headless::TypeInto(kEditBox1Title, "moved");
  headless::Click(kButton8Set);
  EXPECT_GT(runtime::RunDirectoryQueries() - asked, 1u);
  EXPECT_EQ(runtime::SettingsFolderLookups() - looked_up, 1u) << "设置";
  EXPECT_NE(ReadFile(other / "Start.ini").value_or("").find("Name=moved"), std::string::npos);
  EXPECT_EQ(ReadSettings(), stored);
  headless::Close();
}

class SaveTest : public testing_support::ProgramTest {};

// The first start stores the size the window starts with, so the next start
// comes back at it however little the user set; closing adds nothing.
TEST_F(SaveTest, AFirstStartStoresTheWindowsSizeAndClosingWritesNothing) {
  headless::Start(kMainWindowId);
  const std::string first = "[Start]\r\nName=\r\nICO=\r\n-=262\r\n|=239\r\n";
  EXPECT_EQ(ReadSettings(), first);
  EXPECT_EQ(headless::ShownText(kEditBox3Width), "262");
  headless::TypeInto(kEditBox1Title, "not saved");
  headless::Close();
  EXPECT_EQ(ReadSettings(), first);
}

TEST_F(SaveTest, AResizeStoresTheSizeAndWhateverTheBoxesHold) {
  WriteSettings("[Start]\r\nName=Old\r\n-=262\r\n|=239\r\n");
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox1Title, "Edited");
  headless::ResizeByUser(300, 200);
  // The icon box holds what the file held (nothing): that item stays out.
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=Edited\r\n-=300\r\n|=200\r\n");
  EXPECT_EQ(headless::ShownText(kEditBox3Width), "300");
  EXPECT_EQ(headless::ShownText(kEditBox4Height), "200");
  EXPECT_EQ(headless::ShownText(kMainWindow), "Old");
}

// Another copy of the program, or the user in an editor, changes the file
// while this one runs: a save of this one stores what changed here and
// leaves the rest as the file holds it, so neither undoes the other.
TEST_F(SaveTest, ASaveStoresWhatChangedHereAndLeavesWhatAnotherProgramStored) {
  WriteSettings("[Start]\r\nName=Old\r\nICO=a.ico\r\n-=262\r\n|=239\r\n");
  headless::Start(kMainWindowId);
  WriteSettings("[Start]\r\nName=Other copy\r\nICO=b.ico\r\n-=262\r\n|=239\r\n");
  headless::ResizeByUser(300, 200);
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=Other copy\r\nICO=b.ico\r\n-=300\r\n|=200\r\n");
  WriteSettings("[Start]\r\nName=Other copy\r\nICO=b.ico\r\n-=500\r\n|=200\r\n");
  headless::Click(kButton4HeightPlus);
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=Other copy\r\nICO=b.ico\r\n-=500\r\n|=201\r\n");
  // What the user typed here is stored, over the other copy's.
  headless::TypeInto(kEditBox1Title, "Typed here");
  headless::Click(kButton8Set);
  EXPECT_EQ(SettingsItem("Name"), "Typed here");
  EXPECT_EQ(SettingsItem("ICO"), "b.ico");
}

// The values another program stored show in this window wherever the user
// has changed nothing since they were loaded; what the user changed stays.
TEST_F(SaveTest, AFileAnotherProgramChangedShowsItsValuesWhereTheUserChangedNothing) {
  WriteSettings("[Start]\r\nName=Old\r\nICO=a.ico\r\n-=262\r\n|=239\r\n");
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox2IconPath, "typed.ico");
  WriteSettings("[Start]\r\nName=Other copy\r\nICO=b.ico\r\n-=262\r\n|=239\r\n");
  headless::Click(kButton2WidthPlus);
  EXPECT_EQ(headless::ShownText(kEditBox1Title), "Other copy");
  EXPECT_EQ(headless::ShownText(kMainWindow), "Other copy");
  EXPECT_EQ(headless::ShownText(kEditBox2IconPath), "typed.ico");
  EXPECT_EQ(headless::ShownWidth(), 263);
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=Other copy\r\nICO=typed.ico\r\n-=263\r\n|=239\r\n");
}

// A Start.ini deleted while the window runs comes back whole at the next
// save: nothing of this window's counts as stored any more.
TEST_F(SaveTest, AFileDeletedMeanwhileTakesEveryValueAgain) {
  WriteSettings("[Start]\r\nName=Kept\r\nICO=a.ico\r\n-=262\r\n|=239\r\n");
  headless::Start(kMainWindowId);
  std::filesystem::remove(SettingsFile());
  headless::Click(kButton8Set);
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=Kept\r\nICO=a.ico\r\n-=262\r\n|=239\r\n");
}

TEST_F(SaveTest, SetStoresTheBoxesUnchanged) {
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox3Width, "300.5");
  headless::TypeInto(kEditBox4Height, " 7 ");
  headless::Click(kButton8Set);
  // The blanks around 7 are kept by quoting the value, as they would be lost on reading otherwise.
  // The text 300.5 is stored without truncation, and the window keeps its width because Set does
  // not resize it.
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=\r\nICO=\r\n-=300.5\r\n|=\" 7 \"\r\n");
  EXPECT_EQ(headless::ShownWidth(), 262);
}

TEST_F(SaveTest, LoadedSizeIsSavedOnceAfterLoadingAndComesBackNextStart) {
  WriteSettings("[Start]\r\nName=Demo\r\n-=300.9\r\n|=200\r\n");
  headless::Start(kMainWindowId);
  // The size set by loading is reported after it, never inside it.
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=Demo\r\n-=300\r\n|=200\r\n");
  EXPECT_EQ(headless::ShownText(kEditBox3Width), "300");
  headless::Close();

  headless::Reset();
  headless::Start(kMainWindowId);
  EXPECT_EQ(headless::ShownWidth(), 300);
  EXPECT_EQ(headless::ShownHeight(), 200);
  EXPECT_EQ(headless::ShownText(kMainWindow), "Demo");
}

// A size stored on a larger screen stays stored while this screen cuts it,
// until the user changes the size here.
TEST_F(SaveTest, ASizeTheScreenCutsStaysStoredUntilTheSizeChanges) {
  const std::string stored = "[Start]\r\nName=Demo\r\nICO=\r\n-=1500\r\n|=1100\r\n";
  WriteSettings(stored);
  // The work area must be set before the start, since that is when 1500 by 1100 is cut to 1280 by
  // 1024.
  headless::SetWorkArea({0, 0, 1280, 1024});
  headless::Start(kMainWindowId);
  EXPECT_EQ(headless::ShownWidth(), 1280);
  EXPECT_EQ(headless::ShownHeight(), 1024);
  EXPECT_EQ(ReadSettings(), stored);
  // The window system telling the size the window has is no change.
  headless::ResizeByUser(1280, 1024);
  EXPECT_EQ(ReadSettings(), stored);
  // This size differs from the one the window has, so it counts as the user's choice and replaces
  // the stored 1500 and 1100.
  headless::ResizeByUser(1000, 800);
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=Demo\r\nICO=\r\n-=1000\r\n|=800\r\n");
}

// Typed text is stored in the code page of the file as it is when the save
// runs, not as it was when the program last read it: another program may
// have replaced it meanwhile.
TEST_F(SaveTest, TypedTextTakesTheCodePageOfTheFileTheSaveFinds) {
  const std::string utf8_file =
      "\xEF\xBB\xBF[Start]\r\nName=Gr\xC3\xBC\xC3\x9F"
      "e\r\n-=262\r\n|=239\r\n";
  const std::string gbk_file = "[Start]\r\nName=\xC4\xE3\xBA\xC3\r\n-=262\r\n|=239\r\n";
  const struct {
    std::string at_start, replaced_by, stored_name;
  } cases[] = {
      {utf8_file, gbk_file, testing_support::InAnsi("中文")},
      {gbk_file, utf8_file, "\xE4\xB8\xAD\xE6\x96\x87"},
  };
  for (const auto& c : cases) {
    headless::Reset();
    WriteSettings(c.at_start);
    headless::Start(kMainWindowId);
    WriteSettings(c.replaced_by);
    headless::TypeInto(kEditBox1Title, "\xE4\xB8\xAD\xE6\x96\x87");  // 中文, in UTF-8
    headless::Click(kButton8Set);
    EXPECT_EQ(SettingsItem("Name"), c.stored_name);
    // On Windows, whose profile functions would take the mark for part of the
    // first line, a file with a UTF-8 mark becomes UTF-16LE.
    const bool marked = c.replaced_by.starts_with("\xEF");
    EXPECT_EQ(ReadSettings()->starts_with("\xEF\xBB\xBF"),
              marked && !runtime::OthersReadFilesInAnsi());
    EXPECT_EQ(ReadSettings()->starts_with("\xFF\xFE"), marked && runtime::OthersReadFilesInAnsi());
    headless::Close();

    headless::Reset();
    headless::Start(kMainWindowId);
    EXPECT_EQ(headless::ShownText(kMainWindow), "\xE4\xB8\xAD\xE6\x96\x87");
  }
}

}  // namespace
