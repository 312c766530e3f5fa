// Folders real Windows is stricter about than Wine: paths past MAX_PATH,
// which real Windows opens only in the \\?\ form where the LongPathsEnabled
// policy is off, and names the ANSI code page cannot carry, which must not
// depend on 8.3 short names (often switched off on real volumes, and never
// there for a folder not made yet). Run at code pages 936 and 65001.
#include <windows.h>

#include <string>

#include "runtime/core/settings/file_redirect.h"
#include "runtime/support/file_path_text.h"
#include "runtime/windows/wide_path.h"
#include "tests/program_fixture.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;

std::string FilePath(const std::wstring& wide) {
  return runtime::Utf16ToFilePath(std::u16string(wide.begin(), wide.end())).value();
}

struct CallFormCase {
  std::wstring given;
  std::wstring called;
};

TEST(CallForm, TakesTheLongFormOnlyNearMaxPathAndResolvesTheNameFirst) {
  const std::wstring long_part(230, L'a');
  const CallFormCase cases[] = {
      {L"C:\\t\\Start.ini", L"C:\\t\\Start.ini"},
      {L"C:\\t/a\\..\\Start.ini", L"C:\\t\\Start.ini"},
      {L"C:\\" + long_part + L"\\Start.ini", L"\\\\?\\C:\\" + long_part + L"\\Start.ini"},
      {L"C:\\" + long_part + L"\\b\\..\\Start.ini", L"\\\\?\\C:\\" + long_part + L"\\Start.ini"},
      {L"\\\\server\\share\\" + long_part, L"\\\\?\\UNC\\server\\share\\" + long_part},
      {L"\\\\?\\C:\\t\\..\\kept", L"\\\\?\\C:\\t\\..\\kept"},
  };
  for (const CallFormCase& each : cases) {
    EXPECT_EQ(runtime::windows::CallForm(each.given), each.called)
        << std::string(each.given.begin(), each.given.end()).substr(0, 40);
  }
  // The folder of the longest path left as it is still takes the file
  // layer's additions within what CreateDirectoryW and CreateFileW take.
  const std::wstring longest_short = L"C:\\" + std::wstring(MAX_PATH - 12 - 16 - 4, L'b');
  EXPECT_EQ(runtime::windows::CallForm(longest_short), longest_short);
  EXPECT_LT((longest_short + L"\\Start.ini.probe").size(), std::size_t{MAX_PATH - 12});
}

class FolderNames : public testing_support::ProgramTest {
 protected:
  // The test's folder goes in the \\?\ form too, which the C++ library's
  // removal does not take.
  void TearDown() override {
    RemoveTree(L"\\\\?\\" + folder_.wstring());
    ProgramTest::TearDown();
  }
  static void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
          RemoveTree(folder + L"\\" + name);
        } else {
          DeleteFileW((folder + L"\\" + name).c_str());
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
  }
  // Made in the \\?\ form, which any length takes.
  std::wstring MakeFolder(const std::wstring& relative) const {
    std::wstring made = folder_.wstring();
    std::size_t from = 0;
    while (from < relative.size()) {
      const std::size_t end = relative.find(L'\\', from);
      made += L"\\" + relative.substr(from, end - from);
      CreateDirectoryW((L"\\\\?\\" + made).c_str(), nullptr);
      from = end == std::wstring::npos ? relative.size() : end + 1;
    }
    return made;
  }
  static std::optional<std::string> ReadWide(const std::wstring& path) {
    HANDLE file = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string content(4096, '\0');
    DWORD got = 0;
    ::ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &got, nullptr);
    CloseHandle(file);
    content.resize(got);
    return content;
  }
  // A start, a caption set with 设置, and a second start that shows it.
  void SaveAndReloadIn(const std::wstring& folder) {
    runtime::OverrideRunDirectoryForTesting(FilePath(folder));
    headless::Start(kMainWindowId);
    ASSERT_EQ(ReadWide(folder + L"\\Start.ini"), "[Start]\r\nName=\r\nICO=\r\n-=262\r\n|=239\r\n")
        << "the first start stores the size";
    headless::TypeInto(kEditBox1Title, "Kept");
    headless::Click(kButton8Set);
    headless::Close();
    EXPECT_EQ(ReadWide(folder + L"\\Start.ini"),
              "[Start]\r\nName=Kept\r\nICO=\r\n-=262\r\n|=239\r\n");
    EXPECT_FALSE(ReadWide(folder + L"\\Start.ini.saving")) << "no temporary file is left";
    headless::Reset();
    headless::Start(kMainWindowId);
    EXPECT_EQ(headless::ShownText(kMainWindow), "Kept");
    headless::Close();
  }
};

TEST_F(FolderNames, AFolderPathOf300CharactersKeepsTheSettings) {
  std::wstring relative;
  while (folder_.wstring().size() + relative.size() < 300)
    relative += std::wstring(60, L'L') + L"\\";
  relative.pop_back();
  const std::wstring folder = MakeFolder(relative);
  ASSERT_GE(folder.size(), 300u);
  SaveAndReloadIn(folder);
  // Every call got the form real Windows opens at that length.
  EXPECT_EQ(runtime::windows::WidePath(FilePath(folder + L"\\Start.ini").c_str()),
            L"\\\\?\\" + folder + L"\\Start.ini");
}

// Korean letters, which code page 936 has none of.
constexpr wchar_t kKorean[] = L"설정 폴더";

TEST_F(FolderNames, AFolderTheCodePageCannotNameKeepsTheSettingsUnderItsOwnName) {
  SaveAndReloadIn(MakeFolder(kKorean));
}

// A folder that is not there yet has no short name at all: the user's
// settings folder under a Korean account name, before the first save.
TEST_F(FolderNames, TheUsersFolderUnderANameTheCodePageCannotCarryNeedsNoShortName) {
  const std::wstring roaming = folder_.wstring() + L"\\" + kKorean;
  testing_support::UseUserSettingsFolderIn(roaming);
  const std::optional<std::string> folder = runtime::UserSettingsFolder();
  ASSERT_TRUE(folder);
  const std::optional<std::string> file = *folder + "\\Start.ini";
  EXPECT_EQ(*file, FilePath(roaming + L"\\Tavrelle\\Start.ini"));
  EXPECT_FALSE(runtime::FileExists(*file));
  CreateDirectoryW(roaming.c_str(), nullptr);
  CreateDirectoryW((roaming + L"\\Tavrelle").c_str(), nullptr);
  HANDLE made = CreateFileW((roaming + L"\\Tavrelle\\Start.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);
  EXPECT_TRUE(runtime::FileExists(*file));
  EXPECT_TRUE(runtime::FileIsWritable(*file));
  EXPECT_TRUE(runtime::FolderIsWritable(FilePath(roaming)));
}

}  // namespace
