// What the program writes, Windows' own profile function reads as typed: any
// Windows program that reads Start.ini sees the user's text. Run at a
// Chinese code page (936) and at Windows' UTF-8 code page (65001).
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/code_page_text.h"
#include "tests/program_fixture.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;
using testing_support::Utf16;

class ProfileFunctions : public testing_support::ProgramTest {
 protected:
  std::u16string ReadBySystem(const wchar_t* key, const wchar_t* section = L"Start") const {
    std::wstring value(4096, L'\0');
    const DWORD length =
        GetPrivateProfileStringW(section, key, L"", value.data(), static_cast<DWORD>(value.size()),
                                 SettingsFile().wstring().c_str());
    return std::u16string(reinterpret_cast<const char16_t*>(value.data()), length);
  }
};

// Files in the forms other programs write, with another program's values
// beside ours: after a save, Windows' own function reads every one of them
// as it did before, and our caption as typed. One departure, chosen: a
// file that is UTF-8 throughout becomes UTF-16LE at a GBK code page, with
// its lines as an editor reads them (Windows read them as GBK before).
TEST_F(ProfileFunctions, ReadOtherProgramsValuesAsBeforeWhateverTheSaveDoes) {
  using testing_support::InAnsi;
  using testing_support::Utf16LeFile;
  const bool gbk_system = !runtime::AnsiIsUtf8();
  const std::string others_utf8 =
      "[Other]\r\nos=Windows и Linux\r\nunit=µm\r\nprice=£5\r\nsize=½ kg\r\nsign=©\r\n";
  struct File {
    const char* why;
    std::string bytes;
    // As an editor reads the other program's values, where the save makes
    // Windows read them so; empty: as Windows read them before.
    std::vector<std::pair<const wchar_t*, std::u16string>> read_as_an_editor;
  };
  const File files[] = {
      {"GBK, as a Chinese Windows writes it",
       "[Other]\r\nfmt=\xC3\xBF %gs\r\nchar=\xD8\xAA\r\n[Start]\r\nName=x\r\n",
       {}},
      {"UTF-8 without a mark, as programs at 65001 write it",
       others_utf8 + "[Start]\r\nName=x\r\n",
       {{L"os", gbk_system ? u"Windows и Linux" : u""},
        {L"unit", gbk_system ? u"µm" : u""},
        {L"price", gbk_system ? u"£5" : u""},
        {L"size", gbk_system ? u"½ kg" : u""},
        {L"sign", gbk_system ? u"©" : u""}}},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + others_utf8 + "[Start]\r\nName=x\r\n", {}},
      {"UTF-8 throughout, as an editor writes it",
       "[Other]\r\nnote=中文说明\r\n[Start]\r\nName=中文\r\n",
       {{L"note", gbk_system ? u"中文说明" : u""}}},
      {"UTF-16LE", Utf16LeFile(others_utf8 + "[Start]\r\nName=x\r\n"), {}},
  };
  const wchar_t* other_keys[] = {L"fmt",   L"char", L"os",   L"unit",
                                 L"price", L"size", L"sign", L"note"};
  for (const File& file : files) {
    for (const char* typed : {"标题", "😀标题", "Größe", "é"}) {
      SCOPED_TRACE(std::string(file.why) + ", typed " + typed);
      headless::Reset();
      WriteSettings(file.bytes);
      std::vector<std::u16string> before;
      for (const wchar_t* key : other_keys) before.push_back(ReadBySystem(key, L"Other"));
      headless::Start(kMainWindowId);
      headless::TypeInto(kEditBox1Title, typed);
      headless::Click(kButton8Set);
      EXPECT_EQ(ReadBySystem(L"Name"), Utf16(typed));
      for (std::size_t i = 0; i < std::size(other_keys); ++i) {
        std::u16string expected = before[i];
        for (const auto& [key, as_edited] : file.read_as_an_editor) {
          if (key == std::wstring_view(other_keys[i]) && !as_edited.empty()) expected = as_edited;
        }
        EXPECT_EQ(ReadBySystem(other_keys[i], L"Other"), expected) << testing_support::Utf8(
            std::u16string(reinterpret_cast<const char16_t*>(other_keys[i])));
      }
      headless::Close();
      // And the program reads its own caption back as typed.
      headless::Reset();
      headless::Start(kMainWindowId);
      EXPECT_EQ(headless::ShownText(kEditBox1Title), typed);
      headless::Close();
    }
  }
}

TEST_F(ProfileFunctions, ReadEveryTypedTextAsTyped) {
  const char* typed[] = {"生日快乐", "Café",        "Né",         "Où",     "Größe",
                         "Lø",       "a疟b",        "😀标题",      "Привет", "Ελληνικά",
                         "العربية",  "עברית",       "Tiếng Việt", "Nǐ hǎo", "日本語テキスト",
                         "한국어",   "Crème brûlée"};
  struct File {
    std::string bytes;
    std::u16string icon;  // as the system reads it
    bool gbk = false;
  };
  const File files[] = {
      {"", u""},  // a first run
      {"[Start]\r\nName=x\r\nICO=a.ico\r\n-=300\r\n|=200\r\n", u"a.ico"},
      // A GBK path a Chinese Windows wrote: it reads so on a Chinese Windows.
      {"[Start]\r\nName=x\r\nICO=C:\\\xCD\xBC\xB1\xEA\\a.ico\r\n-=300\r\n|=200\r\n",
       u"C:\\图标\\a.ico", true},
  };
  for (const File& file : files) {
    for (const char* text : typed) {
      SCOPED_TRACE(std::string(text) + " into " + file.bytes);
      headless::Reset();
      std::filesystem::remove(SettingsFile());
      if (!file.bytes.empty()) WriteSettings(file.bytes);
      headless::Start(kMainWindowId);
      headless::TypeInto(kEditBox1Title, text);
      headless::Click(kButton8Set);
      EXPECT_EQ(ReadBySystem(L"Name"), Utf16(text));
      // The other values read as they did.
      if (!file.gbk || !runtime::AnsiIsUtf8()) {
        EXPECT_EQ(ReadBySystem(L"ICO"), file.icon);
      }
      EXPECT_EQ(ReadBySystem(L"-"), Utf16(headless::ShownText(kEditBox3Width)));
    }
  }
}

}  // namespace
