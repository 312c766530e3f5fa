// Start.ini held open without sharing by another program (a virus scanner, a
// sync tool) at the moment the window starts.
#include <windows.h>

#include <chrono>
#include <thread>

#include "tests/program_fixture.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;

class HeldFile : public testing_support::ProgramTest {
 protected:
  // Opens the settings file as such a program does, sharing nothing.
  HANDLE Hold() const {
    return CreateFileW(SettingsFile().wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // Starts the window while the file is held, letting it go after a while.
  void StartWhileHeldFor(std::chrono::milliseconds hold) {
    WriteSettings(stored_);
    HANDLE held = Hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread holder([held, hold] {
      std::this_thread::sleep_for(hold);
      CloseHandle(held);
    });
    headless::Start(kMainWindowId);
    holder.join();
  }
  const std::string stored_ = "[Start]\r\nName=Kept\r\nICO=\r\n-=300\r\n|=200\r\n";
};

TEST_F(HeldFile, AFileReleasedWithinAMomentIsLoadedAtStart) {
  StartWhileHeldFor(std::chrono::milliseconds(500));
  EXPECT_EQ(headless::ShownText(kMainWindow), "Kept");
  EXPECT_EQ(headless::ShownWidth(), 300);
  EXPECT_EQ(headless::ShownHeight(), 200);
  EXPECT_EQ(ReadSettings(), stored_);
}

// Let go just after the start gave up on it: the start, which loaded
// nothing, saves nothing over it.
TEST_F(HeldFile, AFileReleasedAfterTheStartGaveUpIsNotSavedOver) {
  StartWhileHeldFor(std::chrono::milliseconds(2500));
  EXPECT_EQ(headless::ShownText(kMainWindow), "Tavrelle");
  EXPECT_EQ(ReadSettings(), stored_);
}

TEST_F(HeldFile, AFileNeverReleasedIsLeftAsItWas) {
  WriteSettings(stored_);
  HANDLE held = Hold();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const auto started = std::chrono::steady_clock::now();
  headless::Start(kMainWindowId);  // the start's size report tries to save
  const auto waited = std::chrono::steady_clock::now() - started;
  // The start waited for the file, then went on with the layout's values.
  EXPECT_GE(waited, std::chrono::milliseconds(1500));
  EXPECT_LT(waited, std::chrono::seconds(10));
  EXPECT_EQ(headless::ShownText(kMainWindow), "Tavrelle");
  CloseHandle(held);
  EXPECT_EQ(ReadSettings(), stored_) << "a start that could not read the file saved over it";
}

// 设置 while another program holds the file: the window does not wait for
// it; the save is tried again, with the newest values, until the holder
// lets go.
TEST_F(HeldFile, ASaveThatMeetsAHeldFileNeitherFreezesTheWindowNorIsLost) {
  WriteSettings(stored_);
  headless::Start(kMainWindowId);
  HANDLE held = Hold();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  headless::TypeInto(kEditBox1Title, "First");
  const auto clicked = std::chrono::steady_clock::now();
  headless::Click(kButton8Set);
  EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::milliseconds(500));
  EXPECT_EQ(headless::ShownText(kMainWindow), "First");
  headless::TypeInto(kEditBox1Title, "Newest");
  headless::Click(kButton8Set);
  EXPECT_TRUE(headless::FireSaveRetryTimer()) << "a retry is due";
  EXPECT_TRUE(headless::FireSaveRetryTimer()) << "still held: tried again later";
  CloseHandle(held);
  EXPECT_TRUE(headless::FireSaveRetryTimer());
  EXPECT_FALSE(headless::FireSaveRetryTimer()) << "saved: nothing more to try";
  EXPECT_EQ(SettingsItem("Name"), "Newest");
  EXPECT_EQ(SettingsItem("-"), "300");
  EXPECT_TRUE(headless::SaveFailuresShown().empty());
}

// At exit the program waits a little for a held file, then tells the user
// what it could not save.
TEST_F(HeldFile, AtExitAHeldFileIsWaitedForThenTheUserIsTold) {
  for (const auto hold : {std::chrono::milliseconds(800), std::chrono::milliseconds(5000)}) {
    SCOPED_TRACE(hold.count());
    headless::Reset();
    WriteSettings(stored_);
    headless::Start(kMainWindowId);
    HANDLE held = Hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    headless::TypeInto(kEditBox1Title, "Closing");
    headless::Click(kButton8Set);
    std::thread holder([held, hold] {
      std::this_thread::sleep_for(hold);
      CloseHandle(held);
    });
    headless::ScriptEventLoop({[] { headless::Close(); }});
    const auto closed = std::chrono::steady_clock::now();
    runtime::RunEventLoop();
    const auto waited = std::chrono::steady_clock::now() - closed;
    holder.join();
    EXPECT_LT(waited, std::chrono::seconds(5)) << "the exit waits only a little";
    const bool saved = hold < std::chrono::seconds(1);
    EXPECT_EQ(SettingsItem("Name"), saved ? "Closing" : "Kept");
    EXPECT_EQ(headless::SaveFailuresShown().size(), saved ? 0u : 1u);
  }
}

}  // namespace
