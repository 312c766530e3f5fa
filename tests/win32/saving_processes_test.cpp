// Start.ini saved by processes that are killed in the middle of a save, and
// by several processes at once. The test program starts copies of itself as
// the saving processes ("--saver ..."), since the lock that serialises saves
// is a named mutex shared across processes.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "runtime/core/run_time/run_time.h"
#include "tests/profile_items.h"
#include "tests/program_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kKeys[] = {"Name", "ICO", "-", "|"};

// A saver's value of one item in one round: a mark naming the process and
// the round, then filler large enough that writing the file takes a while.
constexpr std::size_t kLargeValueBytes = std::size_t{64} * 1024;
std::string LargeValue(const std::string& saver, int round, int key) {
  return saver + "." + std::to_string(round) + ":" +
         std::string(kLargeValueBytes, static_cast<char>('a' + (round + key) % 26));
}
// The whole file after that saver's save of that round.
std::string LargeFile(const std::string& saver, int round) {
  std::string file = "[Start]\r\n";
  for (int key = 0; key < 4; ++key) {
    file += std::string(kKeys[key]) + "=" + LargeValue(saver, round, key) + "\r\n";
  }
  return file;
}

// The roles of a saving process; each returns its exit code.

// Saves all four items in one session, round after round, until killed.
// Signals `ready` once its first save has reached the file.
int SaveLargeValuesUntilKilled(const char* path, const std::string& saver, const char* ready) {
  HANDLE ready_event = OpenEventA(EVENT_MODIFY_STATE, FALSE, ready);
  if (ready_event == nullptr) return 10;
  for (int round = 1;; ++round) {
    runtime::TheRunTime().settings.Open();
    for (int key = 0; key < 4; ++key) {
      runtime::WriteConfigItem(path, "Start", kKeys[key], LargeValue(saver, round, key).c_str());
    }
    runtime::TheRunTime().settings.Close();
    if (round == 1) {
      runtime::OwnedText saved = runtime::ReadConfigItem(path, "Start", kKeys[0], nullptr);
      const bool reached = saved != nullptr && LargeValue(saver, 1, 0) == saved;
      runtime::ReleaseValue(saved);
      if (!reached) return 5;
      SetEvent(ready_event);
    }
  }
}

// Waits for `go`, then writes its one item `saves` times, each write on its
// own. Only this process writes this item: before each write it must still
// hold the value this process wrote last, whatever the others saved since.
int SaveOneItemRepeatedly(const char* path, const char* key, int saves, const char* go) {
  HANDLE go_event = OpenEventA(SYNCHRONIZE, FALSE, go);
  if (go_event == nullptr || WaitForSingleObject(go_event, 30000) != WAIT_OBJECT_0) return 10;
  for (int i = 1; i <= saves; ++i) {
    runtime::OwnedText held = runtime::ReadConfigItem(path, "Start", key, nullptr);
    const bool as_left =
        i == 1 ? held == nullptr : held != nullptr && std::to_string(i - 1) == held;
    runtime::ReleaseValue(held);
    if (!as_left) return 3;
    if (!runtime::WriteConfigItem(path, "Start", key, std::to_string(i).c_str())) return 4;
  }
  return 0;
}

// Signals `saving`, then writes one item.
int SaveOnce(const char* path, const char* key, const char* value, const char* saving) {
  HANDLE saving_event = OpenEventA(EVENT_MODIFY_STATE, FALSE, saving);
  if (saving_event == nullptr) return 10;
  SetEvent(saving_event);
  return runtime::WriteConfigItem(path, "Start", key, value) ? 0 : 4;
}

// One copy of this program started as a saver.
class Saver {
 public:
  explicit Saver(const std::string& arguments) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string command = "\"" + std::string(program) + "\" --saver " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
      process_ = process.hProcess;
      thread_ = process.hThread;
    }
  }
  ~Saver() {
    if (process_ == nullptr) return;
    if (!Ended(0)) Kill();
    CloseHandle(thread_);
    CloseHandle(process_);
  }
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;

  bool Started() const { return process_ != nullptr; }
  HANDLE process() const { return process_; }
  bool Ended(DWORD within_milliseconds) const {
    return WaitForSingleObject(process_, within_milliseconds) == WAIT_OBJECT_0;
  }
  // Killed as the task manager kills: no code of the process runs after it.
  void Kill() const {
    TerminateProcess(process_, kKilled);
    WaitForSingleObject(process_, INFINITE);
  }
  DWORD ExitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
  }
  static constexpr DWORD kKilled = 77;
  // Stops the saver where it is until Resume. It has one thread.
  bool Pause() const {
    if (SuspendThread(thread_) == static_cast<DWORD>(-1)) return false;
    // SuspendThread only asks: the thread has stopped once its context can
    // be read.
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    return GetThreadContext(thread_, &context) != 0;
  }
  void Resume() const { ResumeThread(thread_); }

 private:
  HANDLE process_ = nullptr;
  HANDLE thread_ = nullptr;
};

// Waits without sleeping, which would round the time up to the timer's tick.
void SpinFor(std::chrono::microseconds time) {
  for (const auto until = Clock::now() + time; Clock::now() < until;) {
  }
}

// Whether the file is there within 10 seconds.
bool AppearsSoon(const std::string& path) {
  for (const auto given_up = Clock::now() + std::chrono::seconds(10); Clock::now() < given_up;) {
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  }
  return false;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A named event of this process, for its savers to open by the name.
class NamedEvent {
 public:
  explicit NamedEvent(const std::string& purpose)
      : name_("Local\\tavrelle-test-" + std::to_string(GetCurrentProcessId()) + "-" + purpose),
        event_(CreateEventA(nullptr, TRUE, FALSE, name_.c_str())) {}
  ~NamedEvent() { CloseHandle(event_); }
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;
  const std::string& name() const { return name_; }
  HANDLE handle() const { return event_; }

 private:
  std::string name_;
  HANDLE event_;
};

class SavingProcesses : public testing_support::ProgramTest {
 protected:
  // The file after a save of Name=later over `before`.
  void ExpectNameLaterAndTheRestAsIn(const std::optional<std::string>& before) {
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(SettingsItem("Name"), "later");
    for (const char* key : {"ICO", "-", "|"}) {
      EXPECT_EQ(SettingsItem(key), testing_support::ReadProfileItem(*before, "Start", key)) << key;
    }
  }
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder_), {}));
  }
};

// The file as the run time's reader finds it, which shares it even with a
// rename: a reader that does not share deletion meets the rename's own
// handle for a moment. `held` tells a file open without any sharing.
std::optional<std::string> ReadSharingAll(const std::filesystem::path& path, bool& held) {
  HANDLE file = CreateFileW(path.wstring().c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  held = file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  const bool read =
      ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &got, nullptr);
  CloseHandle(file);
  content.resize(read ? got : 0);
  return content;
}

// Whether `content` is the whole file of one of `saver`'s saves.
testing::AssertionResult IsAWholeSave(const std::optional<std::string>& content,
                                      const std::string& saver) {
  if (!content) return testing::AssertionFailure() << "Start.ini is gone";
  const std::string mark = "[Start]\r\nName=" + saver + ".";
  if (!content->starts_with(mark)) {
    return testing::AssertionFailure() << content->size() << " bytes, not from saver " << saver
                                       << ": " << content->substr(0, 24);
  }
  const int round = std::atoi(content->c_str() + mark.size());
  if (round >= 1 && *content == LargeFile(saver, round)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << content->size() << " bytes, not the "
                                     << LargeFile(saver, round).size() << " of round " << round;
}

// A save killed at any moment leaves the old file or the new one, whole;
// the next save, in a process of its own, neither waits on the killed
// one's lock nor leaves its temporary file behind.
TEST_F(SavingProcesses, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
  WriteSettings(LargeFile("0", 0));
  const std::string temporary = SettingsFile().string() + ".saving";
  // Each saver is killed this long after one of its saves made its
  // temporary file: in the next save's read, about when it is renamed, and
  // while it is written and flushed, last so that the save after the kills
  // most likely finds a temporary file to remove.
  const int kill_delays_in_microseconds[] = {20000, 4000, 2000, 1000, 300, 0};
  // Before that it is paused at moments chosen at random, and the file
  // looked at as its kill there would leave it: far more moments than
  // starting a process for each kill allows.
  constexpr int kPausesPerSaver = 25;
  constexpr int kLongestGapMicroseconds = 4000;
  std::mt19937 random(7);
  int killed_mid_save = 0;
  for (std::size_t kill = 0; kill < std::size(kill_delays_in_microseconds); ++kill) {
    const auto delay = std::chrono::microseconds(kill_delays_in_microseconds[kill]);
    SCOPED_TRACE("saver " + std::to_string(kill + 1) + ", killed " + std::to_string(delay.count()) +
                 " us into a save");
    const std::string saver_name = std::to_string(kill + 1);
    NamedEvent ready("ready-" + saver_name);
    Saver saver("loop " + Quoted(SettingsFile().string()) + " " + saver_name + " " + ready.name());
    ASSERT_TRUE(saver.Started());
    // Its first save shows that the saver killed before left no lock held
    // and no file in the way. Exit code 5: the save did not reach the file.
    const HANDLE ready_or_ended[] = {ready.handle(), saver.process()};
    ASSERT_EQ(WaitForMultipleObjects(2, ready_or_ended, FALSE, 10000), WAIT_OBJECT_0)
        << "the saver's first save: none within 10 seconds, or exit code " << saver.ExitCode();
    for (int pause = 0; pause < kPausesPerSaver; ++pause) {
      SpinFor(std::chrono::microseconds(random() % kLongestGapMicroseconds));
      ASSERT_TRUE(saver.Pause());
      bool held = false;
      const std::optional<std::string> content = ReadSharingAll(SettingsFile(), held);
      saver.Resume();
      // Held without sharing: paused while it renames the file. Nothing to see.
      if (held) continue;
      ASSERT_TRUE(IsAWholeSave(content, saver_name)) << "at pause " << pause;
    }
    ASSERT_TRUE(AppearsSoon(temporary)) << "the saver began no save";
    SpinFor(delay);
    saver.Kill();
    ASSERT_EQ(saver.ExitCode(), Saver::kKilled) << "the saver ended before it was killed";
    killed_mid_save += FilesInFolder() > 1 ? 1 : 0;
    ASSERT_TRUE(IsAWholeSave(ReadSettings(), saver_name));
  }
  // Otherwise the kills tested only the moments between saves.
  EXPECT_GT(killed_mid_save, 0);
  std::printf("%d of %zu kills came before the rename\n", killed_mid_save,
              std::size(kill_delays_in_microseconds));

  const std::optional<std::string> before = ReadSettings();
  const bool litter = FilesInFolder() > 1;
  NamedEvent saving("saving");
  Saver later("write " + Quoted(SettingsFile().string()) + " Name later " + saving.name());
  ASSERT_TRUE(later.Started());
  ASSERT_TRUE(later.Ended(10000)) << "a save after the kills did not finish";
  EXPECT_EQ(later.ExitCode(), 0u);
  ExpectNameLaterAndTheRestAsIn(before);
  EXPECT_EQ(FilesInFolder(), 1u) << "a killed save's temporary file was left behind";
  std::printf("%s\n", litter ? "the save after the kills removed the temporary file of the last"
                             : "the last kill left no temporary file");
}

// Killed in the middle of a save, so holding the lock, while another
// process waits for the lock: the waiting save goes through once the holder
// is gone, and not before.
TEST_F(SavingProcesses, AKilledSaverHoldingTheLockLetsTheWaitingSaveThrough) {
  WriteSettings(LargeFile("0", 0));
  const std::string temporary = SettingsFile().string() + ".saving";
  NamedEvent ready("ready");
  Saver holder("loop " + Quoted(SettingsFile().string()) + " 1 " + ready.name());
  ASSERT_TRUE(holder.Started());
  const HANDLE ready_or_ended[] = {ready.handle(), holder.process()};
  ASSERT_EQ(WaitForMultipleObjects(2, ready_or_ended, FALSE, 10000), WAIT_OBJECT_0)
      << "the saver's first save: none within 10 seconds, or exit code " << holder.ExitCode();
  // Paused while its temporary file is there: inside a save.
  bool holding = false;
  for (int attempt = 0; attempt < 100 && !holding; ++attempt) {
    ASSERT_TRUE(AppearsSoon(temporary)) << "the saver began no save";
    ASSERT_TRUE(holder.Pause());
    holding = GetFileAttributesA(temporary.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!holding) holder.Resume();
  }
  ASSERT_TRUE(holding) << "the saver was never paused inside a save";
  const std::optional<std::string> before = ReadSettings();
  NamedEvent saving("saving");
  Saver waiting("write " + Quoted(SettingsFile().string()) + " Name later " + saving.name());
  ASSERT_TRUE(waiting.Started());
  ASSERT_EQ(WaitForSingleObject(saving.handle(), 10000), WAIT_OBJECT_0);
  // A save that passed the lock by would end well within this; one that
  // waits for it never does.
  EXPECT_FALSE(waiting.Ended(1000)) << "it ended, with exit code " << waiting.ExitCode()
                                    << ", while another process held the lock";
  holder.Kill();
  ASSERT_TRUE(waiting.Ended(10000)) << "the lock of the killed saver still holds";
  EXPECT_EQ(waiting.ExitCode(), 0u);
  ExpectNameLaterAndTheRestAsIn(before);
  EXPECT_EQ(FilesInFolder(), 1u) << "the killed save's temporary file was left behind";
}

// Four processes write their own item, each write on its own, all at once:
// the named mutex lets one save at a time through, so no write of one
// process is lost to another's save of the file as it read it.
TEST_F(SavingProcesses, FourProcessesSavingAtOnceLoseNoItem) {
  constexpr int kSaves = 60;
  NamedEvent go("go");
  std::vector<std::unique_ptr<Saver>> savers;
  for (const char* key : kKeys) {
    savers.push_back(std::make_unique<Saver>("items " + Quoted(SettingsFile().string()) + " " +
                                             Quoted(key) + " " + std::to_string(kSaves) + " " +
                                             go.name()));
    ASSERT_TRUE(savers.back()->Started());
  }
  SetEvent(go.handle());
  for (std::size_t i = 0; i < savers.size(); ++i) {
    ASSERT_TRUE(savers[i]->Ended(30000)) << kKeys[i] << "'s saver did not finish";
    // 3: it found its item other than it left it; 4: a write failed.
    EXPECT_EQ(savers[i]->ExitCode(), 0u) << kKeys[i];
  }
  // One section with each item once, in the order of their first saves.
  const std::string content = ReadSettings().value_or("");
  ASSERT_TRUE(content.starts_with("[Start]\r\n")) << content;
  std::vector<std::string> lines;
  for (std::size_t at = std::strlen("[Start]\r\n"); at < content.size();) {
    const std::size_t end = content.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << content;
    lines.push_back(content.substr(at, end - at));
    at = end + 2;
  }
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> expected;
  for (const char* key : kKeys) expected.push_back(std::string(key) + "=" + std::to_string(kSaves));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected) << content;
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--saver") == 0) {
    const std::vector<std::string> role(argv + 2, argv + argc);
    if (role.size() == 4 && role[0] == "loop") {
      return SaveLargeValuesUntilKilled(role[1].c_str(), role[2], role[3].c_str());
    }
    if (role.size() == 5 && role[0] == "items") {
      return SaveOneItemRepeatedly(role[1].c_str(), role[2].c_str(), std::stoi(role[3]),
                                   role[4].c_str());
    }
    if (role.size() == 5 && role[0] == "write") {
      return SaveOnce(role[1].c_str(), role[2].c_str(), role[3].c_str(), role[4].c_str());
    }
    return 9;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
