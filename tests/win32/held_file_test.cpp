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

}  // namespace
