// Settings items as handlers see them: one snapshot of the file per handler,
// writes that stand on their own, a cost that grows with the file and no
// more, and a file that a reader always finds.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <semaphore>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "code_page_text.h"
#include "program_fixture.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/profile_format.h"
#include "runtime/core/settings/stamp_trust.h"
#include "tests/profile_items.h"

namespace {

using namespace ui;
using namespace std::string_literals;
namespace headless = runtime::headless;

class SettingsSession : public testing_support::ProgramTest {
 protected:
  std::string Path() const { return SettingsFile().string(); }
  static std::uint64_t Replacements() { return runtime::SettingsCostForTesting().replacements; }

  // Until a read of the file now would vouch for it.
  void AwaitAnOlderFile() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      const std::optional<runtime::FileStamp> stamp = runtime::StampOfFile(Path().c_str());
      ASSERT_TRUE(stamp);
      if (runtime::StampVouches(*stamp, runtime::StampClockNow())) return;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the file's times never aged";
      std::this_thread::yield();
    }
  }
  // A start and a save as the program makes them, on a large file whose
  // section comes last: what they read and scan, in characters.
  std::uint64_t StartAndSaveCost(std::size_t file_bytes) {
    std::string file = "[Other]\r\n";
    file.reserve(file_bytes + 100);
    for (int i = 0; file.size() < file_bytes; ++i) file += "k" + std::to_string(i) + "=v\r\n";
    file += "[Start]\r\nName=a\r\nICO=\r\n-=300\r\n|=200\r\n";
    WriteSettings(file);
    // Whether the start's read may be kept for the handlers after it
    // depends on the file's age: it is old enough, in every round.
    AwaitAnOlderFile();
    headless::Reset();
    const runtime::SettingsCost before = runtime::SettingsCostForTesting();
    headless::Start(kMainWindowId);
    headless::ResizeByUser(310, 210);
    const runtime::SettingsCost after = runtime::SettingsCostForTesting();
    EXPECT_EQ(testing_support::ReadProfileItem(*ReadSettings(), "Start", "-"), "310");
    EXPECT_EQ(after.replacements - before.replacements, 1u);
    // Three handlers run: the load, the save its resizing causes (which
    // changes nothing) and the user's save. At most each reads the file
    // once, and a save that changes something reads it once more under the
    // lock; the presence test reads it outside the engine. Each handler's
    // first lookup crosses the file once; later ones only the section.
    EXPECT_LE(after.bytes_read - before.bytes_read, 4 * file.size() + 300);
    EXPECT_LE(after.scanned - before.scanned, 3 * file.size() + 1000);
    return (after.bytes_read - before.bytes_read) + (after.scanned - before.scanned);
  }
};

TEST_F(SettingsSession, ReadsSeeTheHandlersOwnWritesAndTheFileIsReplacedOnce) {
  WriteSettings("[Start]\r\nName=old\r\n");
  const auto replacements = Replacements();
  runtime::TheRunTime().settings.Open();
  EXPECT_TRUE(WriteSettingsItem("Name", "first"));
  EXPECT_EQ(SettingsItem("Name"), "first");
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=old\r\n") << "nothing reaches the file before the end";
  EXPECT_TRUE(WriteSettingsItem("Name", "second"));
  EXPECT_TRUE(WriteSettingsItem("-", "300"));
  EXPECT_EQ(SettingsItem("Name"), "second");
  runtime::TheRunTime().settings.Close();
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=second\r\n-=300\r\n");
  EXPECT_EQ(Replacements() - replacements, 1u);

  // The same values again write nothing.
  runtime::TheRunTime().settings.Open();
  WriteSettingsItem("Name", "second");
  WriteSettingsItem("-", "300");
  runtime::TheRunTime().settings.Close();
  EXPECT_EQ(Replacements() - replacements, 1u);
}

TEST_F(SettingsSession, ChangesAnotherProcessMadeMeanwhileAreKept) {
  WriteSettings("[Start]\r\nName=old\r\n");
  runtime::TheRunTime().settings.Open();
  EXPECT_EQ(SettingsItem("Name"), "old");
  WriteSettingsItem("-", "300");
  // An item written twice gets its last value, one that must be quoted and
  // loses its line break; an item new to the file comes where it would have.
  WriteSettingsItem("ICO", "first");
  WriteSettingsItem("|", "200");
  WriteSettingsItem("ICO", " two\r\nlines ");
  // Another copy of the program saves while this handler runs.
  WriteSettings("[Start]\r\nName=other\r\nICO=x\r\n");
  runtime::TheRunTime().settings.Close();
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=other\r\nICO=\" two  lines \"\r\n-=300\r\n|=200\r\n");
  EXPECT_EQ(SettingsItem("ICO"), " two  lines ");
}

TEST_F(SettingsSession, AnItemTheFileCannotHoldLeavesTheOthersToBeSaved) {
  // A UTF-16 file cannot take bytes that are text in no code page, as the
  // program may write into a box.
  const std::string before = "\xFF\xFE[\0S\0t\0a\0r\0t\0]\0\r\0\n\0N\0a\0m\0e\0=\0a\0\r\0\n\0"s;
  WriteSettings(before);
  headless::Start(kMainWindowId);
  runtime::WriteProperty(kMainWindowId, kEditBox1Title, runtime::kPropertyText, -1,
                         runtime::TextValue("\xFF"));
  headless::TypeInto(kEditBox2IconPath, "p");
  headless::TypeInto(kEditBox3Width, "300");
  headless::TypeInto(kEditBox4Height, "200");
  headless::Click(kButton8Set);
  // The start stored the window's size, which the file did not hold.
  EXPECT_EQ(ReadSettings(), before.substr(0, before.size() - 4) +
                                "\r\0\n\0-\0=\0003\0000\0000\0\r\0\n\0"
                                "|\0=\0002\0000\0000\0\r\0\n\0I\0C\0O\0=\0p\0\r\0\n\0"s);
  EXPECT_EQ(SettingsItem("Name"), "a");
}

TEST_F(SettingsSession, AUtf16FileTakesHeldWritesAndStaysUtf16) {
  WriteSettings("\xFF\xFE[\0S\0t\0a\0r\0t\0]\0"s);
  runtime::TheRunTime().settings.Open();
  // GBK in, UTF-8 out: the same characters.
  EXPECT_TRUE(WriteSettingsItem("Name", "\xB1\xEA\xCC\xE2"));
  EXPECT_EQ(SettingsItem("Name"), "标题");
  EXPECT_TRUE(WriteSettingsItem("|", "200"));
  runtime::TheRunTime().settings.Close();
  EXPECT_EQ(ReadSettings(),
            "\xFF\xFE[\0S\0t\0a\0r\0t\0]\0\r\0\n\0N\0a\0m\0e\0=\0\x07\x68\x98\x98\r\0\n\0"
            "|\0=\0002\0000\0000\0\r\0\n\0"s);
}

TEST_F(SettingsSession, DefaultsAnswerMissingItemsAndKeysWithoutAValue) {
  WriteSettings("[Start]\r\nName\r\nICO=x\r\n");
  EXPECT_EQ(SettingsItem("Name"), "");
  EXPECT_EQ(SettingsItem("Name", "fallback  "), "fallback");
  EXPECT_EQ(SettingsItem("ICO", "fallback"), "x");
  EXPECT_EQ(SettingsItem("-", " d "), " d");
  EXPECT_EQ(SettingsItem("-"), std::nullopt);
  EXPECT_FALSE(WriteSettingsItem("a=b", "c")) << "a key that would read back as another";
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName\r\nICO=x\r\n");
}

TEST_F(SettingsSession, TheCostOfAStartAndASaveGrowsInProportionToTheFile) {
  const double small = static_cast<double>(StartAndSaveCost(1u << 20));
  const double large = static_cast<double>(StartAndSaveCost(10u << 20));
  EXPECT_NEAR(large / small, 10.0, 0.5);
}

TEST_F(SettingsSession, TemporaryFilesOfKilledSavesAreRemovedByTheNextSave) {
  WriteSettings("[Start]\r\nName=old\r\n");
  WriteFile(folder_ / "Start.ini.saving", "[Start]\r\nName=lost, and longer than the new file\r\n");
  EXPECT_TRUE(WriteSettingsItem("Name", "new"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Start.ini.saving"));
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=new\r\n");
}

TEST_F(SettingsSession, AReaderNeverFindsTheFileMissingWhileItIsSaved) {
  WriteSettings("[Start]\r\nName=0\r\n");
  std::atomic<bool> saving{true};
  std::atomic<int> misses{0}, reads{0};
  std::thread reader([&] {
    while (saving) {
      // The plain read behind ReadWholeFile; run time values belong to the
      // program's one thread.
      const std::optional<std::string> content = runtime::ReadRegularFile(Path().c_str());
      if (!content || content->empty()) ++misses;
      ++reads;
    }
  });
  for (int i = 1; i <= 40; ++i) WriteSettingsItem("Name", std::to_string(i));
  saving = false;
  reader.join();
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(misses.load(), 0) << "of " << reads.load() << " reads";
  EXPECT_EQ(SettingsItem("Name"), "40");
}

// A file a handler read is kept for the next handler while its stamp says
// it is unchanged; a stamp vouches for what was read only where the file's
// times are older than the read by more than a tick of its file system.
TEST(StampTrust, AStampVouchesOnlyForAReadMadeATickAfterItsTimes) {
  constexpr std::int64_t kSecond = 1000000000;
  const std::int64_t written = 1700000000 * kSecond + 123456789;
  struct Case {
    std::int64_t modified, changed, read_at;
    bool vouches;
    bool change_time_kept = true;
  } cases[] = {
      // FAT keeps no change time of its own.
      {written, written, written + 10 * kSecond, false, false},
      {written, written, written + kSecond / 2, true},
      {written, written, written + kSecond / 1000, false},         // the same tick, maybe
      {written, written + kSecond, written + kSecond / 2, false},  // its record changed since
      {written, written, written - kSecond, false},                // a clock ahead of this one
      // A file system that keeps whole seconds (FAT keeps two).
      {1700000000 * kSecond, 1700000000 * kSecond, 1700000002 * kSecond, false},
      {1700000000 * kSecond, 1700000000 * kSecond, 1700000004 * kSecond, true},
      {1700000000 * kSecond, 1700000000 * kSecond + 10000000, 1700000002 * kSecond, false},
  };
  for (const Case& c : cases) {
    const runtime::FileStamp stamp{1, 2, 3, c.modified, c.changed, c.change_time_kept};
    EXPECT_EQ(runtime::StampVouches(stamp, c.read_at), c.vouches)
        << c.modified << " " << c.changed << " read at " << c.read_at;
  }
}

class KeptFile : public SettingsSession {
 protected:
  static std::uint64_t BytesRead() { return runtime::SettingsCostForTesting().bytes_read; }
  std::optional<std::string> HandlerReads(const char* key) {
    runtime::TheRunTime().settings.Open();
    std::optional<std::string> value = SettingsItem(key);
    runtime::TheRunTime().settings.Close();
    return value;
  }
  // Another program rewrites the file in place, as long as it was, and sets
  // its modified time back as it was.
  void ChangeInPlaceKeepingItsTime(const std::string& content) const {
    ASSERT_EQ(std::filesystem::file_size(SettingsFile()), content.size());
    const auto modified = std::filesystem::last_write_time(SettingsFile());
    {
      std::fstream file(SettingsFile(), std::ios::in | std::ios::out | std::ios::binary);
      file.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    std::filesystem::last_write_time(SettingsFile(), modified);
  }
};

TEST_F(KeptFile, IsReadAgainAndSavedOverWithCareOnceAnotherProgramChangedIt) {
  WriteSettings("[Start]\r\nName=aaaa\r\nICO=x\r\n");
  AwaitAnOlderFile();
  EXPECT_EQ(HandlerReads("Name"), "aaaa");
  const std::uint64_t read = BytesRead();
  EXPECT_EQ(HandlerReads("Name"), "aaaa");
  EXPECT_EQ(BytesRead(), read) << "the next handler read the unchanged file again";

  ChangeInPlaceKeepingItsTime("[Start]\r\nName=bbbb\r\nICO=x\r\n");
  EXPECT_EQ(HandlerReads("Name"), "bbbb");

  // A save from the kept file, over another change of that kind made while
  // the handler ran: the file is read under the lock and the change kept.
  AwaitAnOlderFile();
  EXPECT_EQ(HandlerReads("Name"), "bbbb");
  runtime::TheRunTime().settings.Open();
  EXPECT_TRUE(WriteSettingsItem("Name", "cccc"));
  ChangeInPlaceKeepingItsTime("[Start]\r\nName=bbbb\r\nICO=y\r\n");
  runtime::TheRunTime().settings.Close();
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=cccc\r\nICO=y\r\n");
}

// The cost of a handler is what it scanned, not what handlers before it
// scanned of the file it takes kept.
TEST_F(KeptFile, AHandlerCountsOnlyWhatItScanned) {
  std::string file = "[Other]\r\n";
  for (int i = 0; file.size() < 100000; ++i) file += "k" + std::to_string(i) + "=v\r\n";
  WriteSettings(file + "[Start]\r\nName=a\r\n");
  AwaitAnOlderFile();
  const auto scanned = [] { return runtime::SettingsCostForTesting().scanned; };
  std::uint64_t before = scanned();
  EXPECT_EQ(HandlerReads("Name"), "a");
  EXPECT_GE(scanned() - before, file.size()) << "the first handler crossed the file";
  const std::uint64_t read = BytesRead();
  for (int handler = 0; handler < 3; ++handler) {
    before = scanned();
    EXPECT_EQ(HandlerReads("Name"), "a");
    ASSERT_EQ(BytesRead(), read) << "the file was not kept";
    EXPECT_LT(scanned() - before, 1000u) << "handler " << handler << " crossed only the section";
  }
}

// Another program, which takes no lock, writes the file while a save writes
// its new content beside it: the save finds so just before its rename, and
// reads the file again and keeps that write.
std::filesystem::path written_meanwhile;
void AnotherProgramWritesOnce() {
  if (written_meanwhile.empty()) return;
  std::ofstream(written_meanwhile, std::ios::binary) << "[Start]\r\nName=old\r\nICO=theirs\r\n";
  written_meanwhile.clear();
}

TEST_F(SettingsSession, AWriteByAnotherProgramWhileASaveWritesIsKept) {
  WriteSettings("[Start]\r\nName=old\r\n");
  written_meanwhile = SettingsFile();
  runtime::TheRunTime().settings.SetBeforeRenameForTesting(AnotherProgramWritesOnce);
  EXPECT_TRUE(WriteSettingsItem("Name", "new"));
  runtime::TheRunTime().settings.SetBeforeRenameForTesting(nullptr);
  EXPECT_TRUE(written_meanwhile.empty()) << "the save never reached its rename";
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=new\r\nICO=theirs\r\n");
}

// While the window runs, saves go to a thread of their own. The first save
// below is held between writing its temporary file and renaming it, as a
// slow disk would hold it, while the user goes on.
std::atomic<int> saves_held{0};
std::binary_semaphore save_released{0};
void HoldTheFirstSave() {
  if (saves_held++ == 0) save_released.acquire();
}
// And the second before it reads the file.
std::atomic<int> saves_started{0};
std::binary_semaphore second_save_released{0};
void HoldTheSecondSaveAtItsStart() {
  if (++saves_started == 2) second_save_released.acquire();
}

class SavesInBackground : public SettingsSession {
 protected:
  void SetUp() override {
    SettingsSession::SetUp();
    saves_held = 0;
    saves_started = 0;
    Session().SetBeforeRenameForTesting(HoldTheFirstSave);
    Session().SaveInBackground(true);
  }
  void TearDown() override {
    Session().SaveInBackground(false);
    Session().SetBeforeRenameForTesting(nullptr);
    Session().SetBeforeSaveForTesting(nullptr);
    SettingsSession::TearDown();
  }
  static runtime::SettingsSession& Session() { return runtime::TheRunTime().settings; }
  // One handler's writes, as a size step makes them.
  void Handler(const std::function<void()>& body) {
    Session().Open(runtime::HeldFileWait::kNoWait);
    body();
    Session().Close();
  }
  static void AwaitTheHeldSave() {
    Await(saves_held, 1, "the first save never reached its rename");
  }
  static void Await(const std::atomic<int>& count, int value, const char* what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count < value && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    ASSERT_EQ(count, value) << what;
  }
};

TEST_F(SavesInBackground, ABurstOfStepsCoalescesAndEachHandlerSeesTheStepBefore) {
  WriteSettings("[Start]\r\nName=a\r\n-=100\r\n");
  const auto replacements = Replacements();
  Handler([&] { WriteSettingsItem("-", "101"); });
  AwaitTheHeldSave();
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=a\r\n-=100\r\n") << "the held save landed";
  // The program's whole read of the file finds what it is about to hold.
  runtime::ByteBlock* whole = runtime::ReadWholeFile(Path().c_str());
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(runtime::BlockBytes(whole)), whole->count),
            "[Start]\r\nName=a\r\n-=101\r\n");
  runtime::ReleaseValue(whole);
  for (int width = 102; width <= 110; ++width) {
    Handler([&] {
      EXPECT_EQ(SettingsItem("-"), std::to_string(width - 1));
      WriteSettingsItem("-", std::to_string(width));
    });
  }
  EXPECT_TRUE(Session().SavesUnderWay());
  save_released.release();
  Session().SaveInBackground(false);
  EXPECT_FALSE(Session().SavesUnderWay());
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=a\r\n-=110\r\n");
  EXPECT_EQ(Replacements() - replacements, 2u) << "the held save, and one with every later step";
  EXPECT_FALSE(Session().HasPendingSave());

  // A value set back to what the file held before is a change all the same.
  Session().SaveInBackground(true);
  saves_held = 0;
  Handler([&] {
    EXPECT_EQ(SettingsItem("Name"), "a");
    WriteSettingsItem("Name", "b");
  });
  AwaitTheHeldSave();
  Handler([&] { WriteSettingsItem("Name", "a"); });
  save_released.release();
  Session().SaveInBackground(false);
  EXPECT_EQ(SettingsItem("Name"), "a");
}

// A file read as soon as it was written is read once more a moment later,
// away from the window, and then kept for the handlers that follow.
TEST_F(SavesInBackground, AFileReadRightAfterItWasWrittenIsKeptOnceReadAgainAway) {
  WriteSettings("[Start]\r\nName=a\r\n");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const std::uint64_t read = runtime::SettingsCostForTesting().bytes_read;
    Handler([&] { EXPECT_EQ(SettingsItem("Name"), "a"); });
    if (runtime::SettingsCostForTesting().bytes_read == read) break;
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "every handler read the file";
    std::this_thread::yield();
  }
  WriteSettings("[Start]\r\nName=b\r\n");
  Handler([&] { EXPECT_EQ(SettingsItem("Name"), "b"); });
}

TEST_F(SavesInBackground, AnotherProcesssChangeSurvivesTheSavesThatContinueFromOneBeforeIt) {
  WriteSettings("[Start]\r\nName=a\r\n");
  Handler([&] {
    EXPECT_EQ(SettingsItem("Name"), "a");
    WriteSettingsItem("Name", "b");
    // Another copy of the program saves while this handler runs.
    WriteSettings("[Start]\r\nName=a\r\nICO=theirs\r\n");
  });
  AwaitTheHeldSave();
  // This handler continues from the held save, which knows nothing of the
  // other copy's item.
  Handler([&] { WriteSettingsItem("-", "300"); });
  save_released.release();
  Session().SaveInBackground(false);
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=b\r\nICO=theirs\r\n-=300\r\n");
}

// Every save writes all four items. One this process wrote before, written
// again with the same value, is still that earlier save's: once that save
// has landed, another process's change of it stays.
TEST_F(SavesInBackground, AnItemWrittenAgainAsItWasLeavesAnotherProcesssLaterChange) {
  Session().SetBeforeSaveForTesting(HoldTheSecondSaveAtItsStart);
  WriteSettings("[Start]\r\nName=a\r\n-=100\r\n");
  const auto save_both = [&](const char* name, const char* width) {
    Handler([&] {
      WriteSettingsItem("Name", name);
      WriteSettingsItem("-", width);
    });
  };
  Handler([&] { EXPECT_EQ(SettingsItem("Name"), "a"); });
  save_both("b", "100");
  AwaitTheHeldSave();
  save_both("b", "101");  // a size step, the caption as it was
  save_released.release();
  Await(saves_started, 2, "the second save never started");
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=b\r\n-=100\r\n");
  // Another copy of the program changes the caption before the step lands.
  WriteSettings("[Start]\r\nName=theirs\r\n-=100\r\n");
  second_save_released.release();
  Session().SaveInBackground(false);
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=theirs\r\n-=101\r\n");
}

// A click's save that failed is told at once, also where a size change's
// save took its place while it waited.
TEST_F(SavesInBackground, AClicksFailureIsToldThoughASizeChangesSaveTookItsPlace) {
  for (const bool size_change_after : {false, true}) {
    SCOPED_TRACE(size_change_after);
    Session().SaveInBackground(true);
    saves_held = 0;
    WriteSettings("[Start]\r\nName=a\r\n-=100\r\n");
    const auto handler = [&](bool tells, const char* key, const char* value) {
      Session().Open(runtime::HeldFileWait::kNoWait, tells);
      WriteSettingsItem(key, value);
      Session().Close();
    };
    handler(false, "-", "101");
    AwaitTheHeldSave();
    handler(true, "Name", "b");
    if (size_change_after) handler(false, "-", "102");
    // A folder stands where the file was: every later save fails.
    std::filesystem::remove(SettingsFile());
    std::filesystem::create_directory(SettingsFile());
    save_released.release();
    Session().SaveInBackground(false);
    EXPECT_TRUE(Session().HasPendingSave());
    EXPECT_TRUE(Session().TakeFailureToTell()) << "the click's failure was not told";
    std::filesystem::remove(SettingsFile());
  }
}

#ifndef _WIN32
// Another process holds the folder's lock, as one saving there does: the
// save is kept, and tried again as a handler's save once it lets go.
TEST_F(SavesInBackground, ASaveKeptForAHolderLandsWhenItLetsGo) {
  Session().SetBeforeRenameForTesting(nullptr);
  WriteSettings("[Start]\r\nName=a\r\n");
  const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  Handler([&] { WriteSettingsItem("Name", "b"); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Session().PendingWaitsForHolder() && std::chrono::steady_clock::now() < deadline) {
    Session().TakeEndedSaves();
    std::this_thread::yield();
  }
  ASSERT_TRUE(Session().PendingWaitsForHolder());
  Session().RetryPendingSave(runtime::HeldFileWait::kNoWait);  // still held
  while (Session().SavesUnderWay() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  Session().TakeEndedSaves();
  EXPECT_TRUE(Session().PendingWaitsForHolder());
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=a\r\n");
  close(folder);  // lets go
  Session().RetryPendingSave(runtime::HeldFileWait::kNoWait);
  Session().SaveInBackground(false);
  EXPECT_FALSE(Session().HasPendingSave());
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=b\r\n");
}

// A Start.ini the user may not write: the first save makes the user's own
// copy, and a save that waited for it goes to the copy after it, not over
// a later save's change of the copy. Run as a user who is not root, whom
// permissions bind.
TEST_F(SavesInBackground, ASaveThatWaitedForTheUsersCopyToBeMadeGoesToTheCopy) {
  Session().SetBeforeRenameForTesting(nullptr);
  Session().SetBeforeSaveForTesting(HoldTheFirstSave);
  WriteSettings("[Start]\r\nName=a\r\n-=100\r\n|=200\r\n");
  const std::string shared = Path();
  const std::filesystem::path copy = folder_ / "user" / "tavrelle" / "Start.ini";
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(shared.c_str(), 0444), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(2);
    }
    const auto handler = [&](const std::string& path, const char* key, const char* value) {
      Session().Open(runtime::HeldFileWait::kNoWait);
      Session().WriteItem(path.c_str(), "Start", key, value);
      Session().Close();
    };
    handler(shared, "Name", "b");  // makes the copy, once let go
    AwaitTheHeldSave();
    handler(shared, "-", "101");  // waits for it
    save_released.release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadFile(copy).value_or("").find("Name=b") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    handler(copy.string(), "|", "201");  // the next handler finds the copy
    // Its save lands while the window runs on.
    while (ReadFile(copy).value_or("").find("|=201") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    Session().SaveInBackground(false);
    _exit(ReadFile(copy) == "[Start]\r\nName=b\r\n-=101\r\n|=201\r\n" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(shared.c_str(), 0644);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy holds " << ReadFile(copy).value_or("nothing");
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=a\r\n-=100\r\n|=200\r\n");
}
#endif

}  // namespace
