// Start.ini held open without sharing by another program (a virus scanner, a
// sync tool) at the moment the window starts.
#include <windows.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "tests/program_fixture.h"

namespace {

using namespace ui;
namespace headless = runtime::headless;

class HeldFile : public testing_support::ProgramTest {
 protected:
  // A save an earlier test's holder kept is that test's, not this one's: the
  // run time's session starts afresh.
  void SetUp() override {
    ProgramTest::SetUp();
    runtime::TheRunTime().settings = runtime::SettingsSession{};
  }
  // Opens the settings file as such a program does, sharing nothing.
  HANDLE Hold() const {
    return CreateFileW(SettingsFile().wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // A start, then the file held as the user sets a caption: the holder's
  // handle, for the test to let go.
  HANDLE SetWhileHeld(const char* caption) {
    headless::Reset();
    WriteSettings(stored_);
    headless::Start(kMainWindowId);
    HANDLE held = Hold();
    headless::TypeInto(kEditBox1Title, caption);
    headless::Click(kButton8Set);
    return held;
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

// 设置 while the file the start could not read is still held is refused,
// and told; the user who leaves without 设置 again is told at exit that
// the change was not saved.
TEST_F(HeldFile, AChangeRefusedOverAFileTheStartCouldNotReadIsToldAgainAtExit) {
  WriteSettings(stored_);
  HANDLE held = Hold();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  headless::Start(kMainWindowId);
  headless::TypeInto(kEditBox1Title, "New");
  headless::Click(kButton8Set);
  EXPECT_EQ(headless::SaveFailuresShown().size(), 1u);
  CloseHandle(held);
  headless::ScriptEventLoop({[] { headless::Close(); }});
  runtime::RunEventLoop();
  EXPECT_EQ(headless::SaveFailuresShown().size(), 2u) << "the lost change was not told at exit";
  EXPECT_EQ(ReadSettings(), stored_);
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
    HANDLE held = SetWhileHeld("Closing");
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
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

// At exit, a file still held after the wait is asked about, with the
// layout's texts: retry waits for it again, cancel leaves and tells the
// user that the change is lost.
TEST_F(HeldFile, AtExitTheUserChoosesToRetryOrToLeave) {
  for (const bool retry : {true, false}) {
    SCOPED_TRACE(retry ? "retry" : "cancel");
    HANDLE held = SetWhileHeld("Closing");
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Asked twice: the holder lets go only when asked the second time.
    headless::AnswerNextRetryQuestion([] { return true; });
    headless::AnswerNextRetryQuestion([&held, retry] {
      if (retry) CloseHandle(std::exchange(held, INVALID_HANDLE_VALUE));
      return retry;
    });
    headless::ScriptEventLoop({[] { headless::Close(); }});
    runtime::RunEventLoop();
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);

    const std::vector<headless::RetryQuestionAsked> asked = headless::RetryQuestionsAsked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "设置未保存");
    EXPECT_EQ(asked[0].retry, "重试");
    EXPECT_EQ(asked[0].cancel, "取消");
    EXPECT_NE(asked[0].message.find("文件正被其他程序占用"), std::string::npos) << asked[0].message;
    EXPECT_NE(asked[0].message.find(SettingsFile().string()), std::string::npos)
        << asked[0].message;
    EXPECT_EQ(SettingsItem("Name"), retry ? "Closing" : "Kept");
    const std::vector<std::string> told = headless::SaveFailuresShown();
    ASSERT_EQ(told.size(), retry ? 0u : 1u);
    if (!retry) {
      EXPECT_NE(told[0].find("这些更改没有保存"), std::string::npos) << told[0];
    }
  }
}

}  // namespace
