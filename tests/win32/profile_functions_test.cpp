// What the program writes, Windows' own profile function reads as typed: any
// Windows program that reads Start.ini sees the user's text. Run at a
// Chinese code page (936) and at Windows' UTF-8 code page (65001).
#include <windows.h>

#include <string>

#include "tests/code_page_text.h"
#include "tests/program_fixture.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;
using testing_support::Utf16;

class ProfileFunctions : public testing_support::ProgramTest {
 protected:
  std::u16string ReadBySystem(const wchar_t* key) const {
    std::wstring value(4096, L'\0');
    const DWORD length =
        GetPrivateProfileStringW(L"Start", key, L"", value.data(), static_cast<DWORD>(value.size()),
                                 SettingsFile().wstring().c_str());
    return std::u16string(reinterpret_cast<const char16_t*>(value.data()), length);
  }
};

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
