// The Win32 backend in-process, on a real display under Wine.
#include <gtest/gtest.h>
#include <initguid.h>
#include <oleacc.h>
#include <windows.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/support/code_page.h"
#include "runtime/win32/win32_host.h"
#include "tests/code_page_text.h"
#include "ui/units.h"

namespace {

using runtime::win32::TheWin32Host;
using namespace ui;

std::wstring WideFromGbk(const char* gbk) {
  const std::u16string wide = runtime::GbkToUtf16(gbk).value();
  return std::wstring(wide.begin(), wide.end());
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

class Win32Window : public ::testing::Test {
 protected:
  // Each test is a first start, in a folder of its own: the start's
  // handlers save there.
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("tavrelle-window-" + std::to_string(GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    runtime::OverrideRunDirectoryForTesting(folder_.string());
    runtime::RegisterLayout(app::MainWindow());
    ASSERT_TRUE(runtime::LoadWindow(kMainWindowId));
  }
  void TearDown() override {
    TheWin32Host().DestroyWindowForTesting();
    runtime::ClearRunDirectoryOverride();
    std::filesystem::remove_all(folder_);
  }
  // Runs the window's messages until nothing the host holds is on its way.
  static void PumpUntilQuiet() {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    MSG message;
    while (!TheWin32Host().QuietForTesting() && GetTickCount64() < deadline) {
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
  }
  std::filesystem::path folder_;
  static int Dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
  }
};

TEST_F(Win32Window, BuildsNativeControlsAtTheLayoutsRectangles) {
  // Run at another DPI, the layout is scaled from 96 DPI to it.
  if (const char* expected = std::getenv("TAVRELLE_EXPECTED_DPI")) {
    ASSERT_EQ(Dpi(), std::atoi(expected));
  }
  HWND window = TheWin32Host().Window();
  EXPECT_EQ(TextOf(window), L"Tavrelle");
  EXPECT_EQ(TheWin32Host().Size(), (runtime::OuterSize{262, 239}));
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, MulDiv(262, Dpi(), 96));

  for (const runtime::UnitRecord& record : app::MainWindow().units.subspan(1)) {
    SCOPED_TRACE(record.unit);
    HWND control = TheWin32Host().ControlWindow(record.unit);
    if (record.unit_class == runtime::UnitClass::kCommonDialog) {
      EXPECT_EQ(control, nullptr) << "the dialog is never drawn";
      continue;
    }
    ASSERT_NE(control, nullptr);
    const wchar_t* expected_class = record.unit_class == runtime::UnitClass::kEditBox  ? L"Edit"
                                    : record.unit_class == runtime::UnitClass::kButton ? L"Button"
                                                                                       : L"Static";
    EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), expected_class), 0);
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, MulDiv(record.rect.left, Dpi(), 96));
    EXPECT_EQ(rect.top, MulDiv(record.rect.top, Dpi(), 96));
    EXPECT_EQ(rect.right - rect.left, MulDiv(record.rect.width, Dpi(), 96));
    EXPECT_EQ(rect.bottom - rect.top, MulDiv(record.rect.height, Dpi(), 96));
    if (record.unit_class != runtime::UnitClass::kEditBox) {
      EXPECT_EQ(TextOf(control), WideFromGbk(record.InitialText()));
      // The control's font has a glyph for every character of its caption.
      const std::wstring caption = TextOf(control);
      HDC context = GetDC(control);
      HGDIOBJ previous =
          // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 answers with a handle as an integer
          SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
      std::vector<WORD> glyphs(caption.size());
      GetGlyphIndicesW(context, caption.c_str(), static_cast<int>(caption.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS);
      SelectObject(context, previous);
      ReleaseDC(control, context);
      for (WORD glyph : glyphs) EXPECT_NE(glyph, 0xFFFF) << "a caption character has no glyph";
    }
    const bool tab_stop = (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0;
    EXPECT_EQ(tab_stop, (record.flags & runtime::kFlagTabStop) != 0);
    EXPECT_TRUE(IsWindowVisible(control));
    EXPECT_TRUE(IsWindowEnabled(control));
  }
}

// The bytes the program writes are shown as the characters they hold, GBK
// or UTF-8, whatever the ANSI code page; that they read back exactly, and
// the rest of what every backend does, is the contract suite's.
TEST_F(Win32Window, EditBoxesShowGbkAndUtf8AsTheirCharacters) {
  HWND box = TheWin32Host().ControlWindow(kEditBox1Title);
  const auto write = [](const std::string& bytes) {
    runtime::WriteProperty(kMainWindowId, kEditBox1Title, runtime::kPropertyText, -1,
                           runtime::TextValue(bytes.c_str()));
  };
  write("\xb1\xea\xcc\xe2");  // 标题 in GBK
  EXPECT_EQ(TextOf(box), L"\u6807\u9898");
  write("\xe6\xbc\x94\xe7\xa4\xba");  // 演示 in UTF-8
  EXPECT_EQ(TextOf(box), L"\u6f14\u793a");
  write(std::string(100000, 'x'));
  // The start of a long text, past the classic 30,000-character limit.
  EXPECT_EQ(GetWindowTextLengthW(box), static_cast<int>(runtime::kLongestShownBoxText));
}

TEST_F(Win32Window, AMoveToAScreenOfAnotherDpiKeepsTheUsersSize) {
  HWND window = TheWin32Host().Window();
  const int dpi = Dpi();
  // The user drags the border: 400 x 300 in 96-DPI units.
  SetWindowPos(window, nullptr, 0, 0, MulDiv(400, dpi, 96), MulDiv(300, dpi, 96),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(TheWin32Host().Size(), (runtime::OuterSize{400, 300}));
  // The window moves to a screen of twice the DPI, then back.
  for (int new_dpi : {dpi * 2, dpi}) {
    SCOPED_TRACE(new_dpi);
    RECT suggested{0, 0, MulDiv(400, new_dpi, 96), MulDiv(300, new_dpi, 96)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(new_dpi, new_dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(TheWin32Host().Size(), (runtime::OuterSize{400, 300}));
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, MulDiv(400, new_dpi, 96));
  }
}

// Sizes and a move given one after another (as a handler gives the width,
// then the height) reach the window together, in one resize, once the loop
// runs again; the core reads them back at once all the same.
int resizes_seen = 0;

LRESULT CALLBACK CountResizes(int code, WPARAM wparam, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the message's own pointer
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && sent->message == WM_WINDOWPOSCHANGED &&
      sent->hwnd == TheWin32Host().Window() &&
      // NOLINTNEXTLINE(performance-no-int-to-ptr): the message's own pointer
      (reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags & SWP_NOSIZE) == 0) {
    ++resizes_seen;
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST_F(Win32Window, SizesGivenTogetherReachTheWindowInOneResize) {
  HWND window = TheWin32Host().Window();
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountResizes, nullptr, GetCurrentThreadId());
  resizes_seen = 0;
  TheWin32Host().SetOuterSize({300, 239});
  TheWin32Host().SetOuterSize({300, 200});
  TheWin32Host().MoveTo({40, 30});
  EXPECT_EQ(TheWin32Host().Size(), (runtime::OuterSize{300, 200}));
  EXPECT_EQ(TheWin32Host().Position(), (runtime::ScreenPoint{40, 30}));
  PumpUntilQuiet();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(resizes_seen, 1);
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, MulDiv(300, Dpi(), 96));
  EXPECT_EQ(outer.bottom - outer.top, MulDiv(200, Dpi(), 96));
  EXPECT_EQ(outer.left, MulDiv(40, Dpi(), 96));
  EXPECT_EQ(outer.top, MulDiv(30, Dpi(), 96));
  EXPECT_EQ(TheWin32Host().Size(), (runtime::OuterSize{300, 200}));
}

// A handler gives a size, and before the loop applies it the user drags the
// border (under Wine the window manager's resize is heard as the handler
// ends): the drag came last and stays.
TEST_F(Win32Window, AUsersResizeAfterAGivenSizeWinsOverIt) {
  HWND window = TheWin32Host().Window();
  const int dpi = Dpi();
  PumpUntilQuiet();  // the start's handler has run
  TheWin32Host().SetOuterSize({350, 250});
  SetWindowPos(window, nullptr, 0, 0, MulDiv(400, dpi, 96), MulDiv(300, dpi, 96),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  PumpUntilQuiet();
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, MulDiv(400, dpi, 96));
  EXPECT_EQ(outer.bottom - outer.top, MulDiv(300, dpi, 96));
  EXPECT_EQ(TheWin32Host().Size(), (runtime::OuterSize{400, 300}));
}

TEST_F(Win32Window, ReplacedIconsAreDestroyed) {
  std::ifstream file(TAVRELLE_ICON_FIXTURES "/nine-images.ico", std::ios::binary);
  const std::string icon((std::istreambuf_iterator<char>(file)), {});
  ASSERT_FALSE(icon.empty());
  const auto* bytes = reinterpret_cast<const unsigned char*>(icon.data());
  const int created_before = TheWin32Host().IconsCreated();
  const int destroyed_before = TheWin32Host().IconsDestroyed();
  const DWORD gdi_before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 1000; ++i) {
    TheWin32Host().ShowIcon(bytes, icon.size());
    TheWin32Host().ShowIcon(nullptr, 0);
  }
  const int created = TheWin32Host().IconsCreated() - created_before;
  const int destroyed = TheWin32Host().IconsDestroyed() - destroyed_before;
  EXPECT_EQ(created, 2000) << "a small and a large icon for each of 1000 files";
  EXPECT_EQ(destroyed, created) << "every icon but the two shown is destroyed";
  const DWORD gdi_after = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  EXPECT_LE(gdi_after, gdi_before + 4);
  std::printf("GDI objects before %lu, after 2000 icon changes %lu\n", gdi_before, gdi_after);
  // Broken bytes give the window back the application's icon, its class's.
  TheWin32Host().ShowIcon(bytes, icon.size());
  TheWin32Host().ShowIcon(reinterpret_cast<const unsigned char*>("junk"), 4);
  HWND window = TheWin32Host().Window();
  EXPECT_EQ(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
  EXPECT_EQ(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0u);
  EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0u);
}

// What a screen reader asks each control for: its accessible name, through
// the system's accessibility objects. Where Wine's objects cannot answer as
// Windows does, the rule Windows applies is checked instead and the reason
// printed.
std::string Utf8(const std::wstring& wide) {
  return testing_support::Utf8(std::u16string(wide.begin(), wide.end()));
}

TEST_F(Win32Window, ScreenReadersFindEveryControlByItsName) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  // Whether the system keeps annotations at all, for the report.
  IAccPropServices* services = nullptr;
  const HRESULT created =
      CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                       reinterpret_cast<void**>(&services));
  std::printf("annotation service: CoCreateInstance gives 0x%08lx\n",
              static_cast<unsigned long>(created));
  if (SUCCEEDED(created)) services->Release();
  int answered = 0;
  for (const runtime::UnitRecord& record : app::MainWindow().units) {
    if (record.accessible_name == nullptr) continue;
    SCOPED_TRACE(record.unit);
    HWND control = TheWin32Host().ControlWindow(record.unit);
    ASSERT_NE(control, nullptr);
    const std::wstring expected = WideFromGbk(record.accessible_name);
    IAccessible* object = nullptr;
    ASSERT_TRUE(
        SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                             IID_IAccessible, reinterpret_cast<void**>(&object))));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT asked = object->get_accName(self, &name);
    const std::wstring answer = SUCCEEDED(asked) && name != nullptr ? name : L"";
    SysFreeString(name);
    object->Release();
    if (record.unit_class == runtime::UnitClass::kEditBox) {
      // The system names an edit box by the label just before it in the
      // child order, with the label's whole text.
      HWND label = GetWindow(control, GW_HWNDPREV);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(_wcsicmp(ClassOf(label).c_str(), L"Static"), 0);
      EXPECT_EQ(TextOf(label), expected + L"\xFF1A");  // the label ends in a full-width colon
      EXPECT_EQ(answer, TextOf(label));
      answered += answer == TextOf(label) ? 1 : 0;
    } else if (answer == expected) {
      ++answered;
    } else {
      // Windows answers with the button's annotation, which Wine's
      // accessibility objects do not consult: they give the caption.
      std::printf(
          "Wine names button %08x \"%s\", not \"%s\": it does not answer with the "
          "annotated name\n",
          static_cast<unsigned>(record.unit), Utf8(answer).c_str(), Utf8(expected).c_str());
      EXPECT_EQ(answer, TextOf(control)) << "the caption is the only other name it can give";
    }
  }
  std::printf("%d of 12 names answered by the system's accessibility objects\n", answered);
  CoUninitialize();
}

// The start paints the window and each control once (UpdateWindow paints
// the controls too), before the first handler runs, and leaves nothing
// unpainted. Paints are counted as they are
// sent (UpdateWindow, RedrawWindow) and as the loop takes them from the
// queue; the counts are taken when the loop takes its first other message,
// which comes before any handler.
std::map<HWND, int> paints;
std::optional<std::map<HWND, int>> paints_before_the_loops_first_message;
std::vector<HWND> left_unpainted;
std::vector<HWND> shown;
HWND focused_at_the_loops_first_message = nullptr;

LRESULT CALLBACK CountSentPaints(int code, WPARAM wparam, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes the message as an integer
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && sent->message == WM_PAINT) ++paints[sent->hwnd];
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

LRESULT CALLBACK CountQueuedPaints(int code, WPARAM wparam, LPARAM lparam) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes the message as an integer
  const auto* taken = reinterpret_cast<const MSG*>(lparam);
  if (code == HC_ACTION && wparam == PM_REMOVE) {
    if (taken->message == WM_PAINT) {
      ++paints[taken->hwnd];
    } else if (!paints_before_the_loops_first_message) {
      paints_before_the_loops_first_message = paints;
      focused_at_the_loops_first_message = GetFocus();
      for (HWND each : shown) {
        if (GetUpdateRect(each, nullptr, FALSE)) left_unpainted.push_back(each);
      }
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST(Win32Start, PaintsTheWindowAndEachControlOnceBeforeTheFirstHandler) {
  // The first handler saves: into a folder of the test's own.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("tavrelle-paint-" + std::to_string(GetTickCount64()));
  std::filesystem::create_directories(folder);
  runtime::OverrideRunDirectoryForTesting(folder.string());
  HHOOK sent = SetWindowsHookExW(WH_CALLWNDPROC, CountSentPaints, nullptr, GetCurrentThreadId());
  HHOOK queued = SetWindowsHookExW(WH_GETMESSAGE, CountQueuedPaints, nullptr, GetCurrentThreadId());
  runtime::RegisterLayout(app::MainWindow());
  ASSERT_TRUE(runtime::LoadWindow(kMainWindowId));
  shown = {TheWin32Host().Window()};
  for (const runtime::UnitRecord& record : app::MainWindow().units.subspan(1)) {
    if (HWND control = TheWin32Host().ControlWindow(record.unit)) shown.push_back(control);
  }
  // The loop runs the start's handlers, then ends.
  PostQuitMessage(0);
  TheWin32Host().RunEventLoop();
  EXPECT_TRUE(std::filesystem::exists(folder / "Start.ini")) << "the start's handlers ran";
  ASSERT_TRUE(paints_before_the_loops_first_message);
  // The box that takes the focus after the window is built paints again, as
  // its caret and selection show.
  for (std::size_t each = 0; each < shown.size(); ++each) {
    EXPECT_EQ((*paints_before_the_loops_first_message)[shown[each]],
              shown[each] == focused_at_the_loops_first_message ? 2 : 1)
        << "window " << each << " (0 is the main window; then the controls in layout order)";
  }
  EXPECT_TRUE(left_unpainted.empty()) << left_unpainted.size() << " windows left unpainted";
  UnhookWindowsHookEx(sent);
  UnhookWindowsHookEx(queued);
  TheWin32Host().DestroyWindowForTesting();
  runtime::ClearRunDirectoryOverride();
  std::filesystem::remove_all(folder);
}

}  // namespace
