// The settings file under faults: odd files where it should be, failing
// writes, kills in the middle of a save and two processes saving at once.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

#include "program_fixture.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/file_replace.h"
#include "runtime/core/settings/profile_format.h"
#include "tests/profile_items.h"

namespace {

using Clock = std::chrono::steady_clock;

class ProfileStore : public testing_support::ProgramTest {
 protected:
  std::string Path() const { return SettingsFile().string(); }
  // Runs `body` in a child process and gives its exit status.
  template <typename Body>
  static int InChild(Body body) {
    const pid_t child = fork();
    if (child == 0) {
      body();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }
};

TEST_F(ProfileStore, ReadsAndWritesThroughTheRunTimesWindowsStylePath) {
  const std::string windows_style = folder_.string() + "\\Start.ini";
  EXPECT_TRUE(runtime::WriteConfigItem(windows_style.c_str(), "Start", "Name", "x"));
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=x\r\n");
  EXPECT_EQ(SettingsItem("Name"), "x");
  EXPECT_EQ(SettingsItem("ICO"), std::nullopt);
}

TEST_F(ProfileStore, OddFilesInThePlaceOfTheSettingsAreNeitherReadNorReplaced) {
  struct Case {
    const char* why;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
      {"FIFO", [](const auto& p) { mkfifo(p.c_str(), 0644); }},
      {"above the size cap",
       [](const auto& p) {
         WriteFile(p, "[Start]\r\nName=big\r\n");
         std::filesystem::resize_file(p, runtime::kMaxFileBytes + 1);
       }},
      {"symlink loop", [](const auto& p) { std::filesystem::create_symlink(p, p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove_all(SettingsFile());
    c.make(SettingsFile());
    const auto status_before = std::filesystem::symlink_status(SettingsFile()).type();
    const auto started = Clock::now();
    runtime::ByteBlock* block = runtime::ReadWholeFile(Path().c_str());
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(SettingsItem("Name"), std::nullopt);
    EXPECT_FALSE(WriteSettingsItem("Name", "new"));
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(std::filesystem::symlink_status(SettingsFile()).type(), status_before);
  }
}

TEST_F(ProfileStore, ASymlinkedFileIsUpdatedWhereItPointsWithItsPermissionsKept) {
  const auto real = folder_ / "real.ini";
  WriteFile(real, "[Start]\r\nName=a\r\n");
  chmod(real.c_str(), 0600);
  std::filesystem::create_symlink(real, SettingsFile());
  EXPECT_TRUE(WriteSettingsItem("Name", "b"));
  EXPECT_TRUE(std::filesystem::is_symlink(SettingsFile()));
  EXPECT_EQ(ReadFile(real), "[Start]\r\nName=b\r\n");
  struct stat status {};
  stat(real.c_str(), &status);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// Each way a write can fail is arranged in a child process, and checked to
// be in force there before the save is tried: none needs root, and root is
// made an ordinary user for the one that permissions decide.
TEST_F(ProfileStore, AFailedWriteLeavesTheFileAsItWas) {
  const std::string kept = "[Start]\r\nName=kept\r\n";
  WriteSettings(kept);
  // What a child reports.
  enum : int { kSaveFailed = 0, kSaved = 1, kNotInForce = 2 };
  struct Way {
    const char* what;
    std::string value;
    // In the test process, then in the child: each tells whether it could
    // do its part, the child's whether the fault is in force.
    std::function<bool()> prepare;
    std::function<bool()> arrange;
  };
  const Way ways[] = {
      {"a full disk: the file size limit stops every write past 8 bytes", std::string(1000, 'x'),
       [] { return true; },
       [&] {
         signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{8, 8};
         if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
         // A file system that ignores the limit would let the save through.
         const auto probe = folder_ / "probe";
         const int descriptor = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
         if (descriptor < 0) return false;
         const bool limited = write(descriptor, "0123456789abcdef", 16) < 16;
         close(descriptor);
         unlink(probe.c_str());
         return limited;
       }},
  };
  std::string not_in_force;
  int in_force = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    const bool prepared = way.prepare();
    const int status = InChild([&] {
      if (!prepared || !way.arrange()) _exit(kNotInForce);
      _exit(WriteSettingsItem("Name", way.value) ? kSaved : kSaveFailed);
    });
    chmod(folder_.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == kNotInForce) {
      not_in_force += std::string("\n  ") + way.what;
    } else {
      EXPECT_EQ(WEXITSTATUS(status), kSaveFailed) << "1: the save went through";
      ++in_force;
    }
    EXPECT_EQ(ReadSettings(), kept);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1)
        << "a temporary file was left behind";
  }
  if (in_force == 0) GTEST_SKIP() << "no write could be made to fail here:" << not_in_force;
  if (!not_in_force.empty())
    std::cout << "Not in force here, so not tried:" << not_in_force << "\n";
}

// Root's child becomes an ordinary user (nobody), whom permissions bind;
// false where it cannot.
bool BecomeNobody() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

// A read-only Start.ini is left as it is, and the save goes to the user's own
// copy, made from it; a writable one is replaced. Run as a user who is not
// root, whom no permission binds.
TEST_F(ProfileStore, AFileTheUserMayNotWriteIsNeverReplacedAndTheUsersCopyTakesTheSave) {
  const bool root = geteuid() == 0;
  chmod(folder_.c_str(), 0777);
  const auto user_copy = folder_ / "user" / "tavrelle" / "Start.ini";
  for (const mode_t mode : {0444, 0644}) {
    SCOPED_TRACE(mode);
    std::filesystem::remove_all(folder_ / "user");
    WriteSettings("[Start]\r\nName=kept\r\n[Other]\r\nk=v\r\n");
    chmod(SettingsFile().c_str(), mode);
    if (root) {
      ASSERT_EQ(chown(SettingsFile().c_str(), 65534, 65534), 0);
    }
    const int saved = WEXITSTATUS(InChild([&] {
      if (!BecomeNobody()) _exit(2);
      _exit(WriteSettingsItem("Name", "new") ? 1 : 0);
    }));
    EXPECT_EQ(saved, 1);
    if (mode == 0444) {
      EXPECT_EQ(ReadSettings(), "[Start]\r\nName=kept\r\n[Other]\r\nk=v\r\n");
      EXPECT_EQ(ReadFile(user_copy), "[Start]\r\nName=new\r\n[Other]\r\nk=v\r\n");
    } else {
      EXPECT_EQ(ReadSettings(), "[Start]\r\nName=new\r\n[Other]\r\nk=v\r\n");
      EXPECT_FALSE(std::filesystem::exists(user_copy));
    }
    chmod(SettingsFile().c_str(), 0644);
  }
  chmod(folder_.c_str(), 0755);
}

// The same for a file of any name the program keeps in its folder: a copy
// of the same name in the user's folder takes the save. A file elsewhere
// that the user may not write is one the user chose: its save fails, and no
// copy is made.
TEST_F(ProfileStore, OnlyAFileOfTheProgramsFolderHasTheUsersCopyTakeItsSave) {
  const bool root = geteuid() == 0;
  std::filesystem::create_directory(folder_ / "elsewhere");
  chmod(folder_.c_str(), 0777);
  chmod((folder_ / "elsewhere").c_str(), 0777);
  struct Case {
    std::filesystem::path file;
    std::optional<std::filesystem::path> copy;
  };
  const Case cases[] = {
      {folder_ / "Other.ini", folder_ / "user" / "tavrelle" / "Other.ini"},
      {folder_ / "elsewhere" / "Other.ini", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(folder_ / "user");
    WriteFile(c.file, "[Start]\r\nName=kept\r\n");
    chmod(c.file.c_str(), 0444);
    if (root) {
      ASSERT_EQ(chown(c.file.c_str(), 65534, 65534), 0);
    }
    const int saved = WEXITSTATUS(InChild([&] {
      if (!BecomeNobody()) _exit(2);
      _exit(runtime::WriteConfigItem(c.file.string().c_str(), "Start", "Name", "new") ? 1 : 0);
    }));
    EXPECT_EQ(saved, c.copy ? 1 : 0);
    EXPECT_EQ(ReadFile(c.file), "[Start]\r\nName=kept\r\n");
    if (c.copy) {
      EXPECT_EQ(ReadFile(*c.copy), "[Start]\r\nName=new\r\n");
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder_ / "user"));
    }
    chmod(c.file.c_str(), 0644);
  }
  chmod(folder_.c_str(), 0755);
}

// A folder the user may write into but not read cannot be opened for the
// save lock: nothing is saved without it, neither a new file nor over one
// the user may write, and the system's reason is told.
TEST_F(ProfileStore, NoSaveIsMadeWithoutTheFoldersLock) {
  const auto folder = folder_ / "unreadable";
  const auto file = folder / "Start.ini";
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over a file the user may write" : "a new file");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    if (existing) {
      WriteFile(file, "[Start]\r\nName=kept\r\n");
      chmod(file.c_str(), 0666);
    }
    chmod(folder.c_str(), 0333);
    const int status = WEXITSTATUS(InChild([&] {
      if (!BecomeNobody()) _exit(2);
      // Where the user may read it after all (a user no permission binds),
      // the fault is not in force.
      if (access(folder.c_str(), R_OK) == 0) _exit(3);
      const runtime::SaveResult result = runtime::ReplaceFileContent(
          file.c_str(), [](std::string_view) { return std::optional<std::string>("new"); });
      _exit(result.problem == runtime::SaveProblem::kOther && result.code == EACCES ? 1 : 0);
    }));
    chmod(folder.c_str(), 0755);
    if (status == 3) GTEST_SKIP() << "every folder can be read here";
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ReadFile(file),
              existing ? std::optional<std::string>("[Start]\r\nName=kept\r\n") : std::nullopt);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), existing ? 1 : 0);
  }
}

// A folder that takes no new file (a portable folder moved where the user
// may not create files) around a Start.ini the user may write: the save is
// written into the file in place, and a full disk leaves the old one whole.
TEST_F(ProfileStore, AFolderThatTakesNoFileHasItsStartIniWrittenInPlace) {
  const bool root = geteuid() == 0;
  const std::string kept = "[Start]\r\nName=kept\r\n";
  const struct {
    const char* why;
    std::string value;
    rlimit size_limit;
    std::string after;
  } cases[] = {
      {"room enough", "new", {RLIM_INFINITY, RLIM_INFINITY}, "[Start]\r\nName=new\r\n"},
      {"a full disk: no write past 32 bytes", std::string(100, 'x'), {32, 32}, kept},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    chmod(folder_.c_str(), 0755);
    WriteSettings(kept);
    if (root) {
      ASSERT_EQ(chown(folder_.c_str(), 65534, 65534), 0);
      ASSERT_EQ(chown(SettingsFile().c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
    const int status = InChild([&] {
      signal(SIGXFSZ, SIG_IGN);
      if (!BecomeNobody() || setrlimit(RLIMIT_FSIZE, &c.size_limit) != 0) _exit(2);
      // A user with the capability to override permissions writes anyway.
      if (faccessat(AT_FDCWD, folder_.c_str(), W_OK, AT_EACCESS) == 0) _exit(3);
      _exit(WriteSettingsItem("Name", c.value) ? 1 : 0);
    });
    chmod(folder_.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "permissions do not bind here";
    EXPECT_EQ(WEXITSTATUS(status), c.after == kept ? 0 : 1);
    EXPECT_EQ(ReadSettings(), c.after);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1)
        << "a temporary file was left behind";
  }
}

TEST_F(ProfileStore, AKilledSaveLeavesTheOldOrTheNewFourItems) {
  const char* keys[] = {"Name", "ICO", "-", "|"};
  std::mt19937 random(7);
  int kills = 0;
  constexpr int kRounds = 300;
  for (int round = 0; round < kRounds; ++round) {
    const pid_t child = fork();
    if (child == 0) {
      for (int i = 0;; ++i) {
        runtime::TheRunTime().settings.Open();
        for (const char* key : keys) WriteSettingsItem(key, std::to_string(i));
        runtime::TheRunTime().settings.Close();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    kills += WIFSIGNALED(status) ? 1 : 0;
    const std::optional<std::string> content = ReadSettings();
    if (!content) continue;  // killed before the first save
    const auto name = testing_support::ReadProfileItem(*content, "Start", "Name");
    ASSERT_TRUE(name.has_value()) << *content;
    for (const char* key : keys) {
      ASSERT_EQ(testing_support::ReadProfileItem(*content, "Start", key), name) << *content;
    }
  }
  EXPECT_EQ(kills, kRounds);
}

TEST_F(ProfileStore, ASaveKilledBeforeItsRenameLeavesNoLitterAfterTheNextSave) {
  WriteSettings("[Start]\r\nName=old\r\n");
  const int status = InChild([&] {
    runtime::SetBeforeRenameHookForTesting([] { raise(SIGKILL); });
    WriteSettingsItem("Name", "lost");
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2)
      << "the killed save's temporary file is there";
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=old\r\n");
  EXPECT_TRUE(WriteSettingsItem("Name", "new"));
  EXPECT_EQ(ReadSettings(), "[Start]\r\nName=new\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1)
      << "a temporary file was left behind";
}

TEST_F(ProfileStore, ANewFileTakesItsModeFromTheUmask) {
  const mode_t previous = umask(027);
  EXPECT_TRUE(WriteSettingsItem("Name", "x"));
  umask(previous);
  struct stat status {};
  ASSERT_EQ(stat(SettingsFile().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(ProfileStore, FourProcessesSavingAtOnceLoseNoItem) {
  constexpr int kSaves = 500;
  const char* keys[] = {"Name", "ICO", "-", "|"};
  std::vector<pid_t> savers;
  for (const char* key : keys) {
    const pid_t child = fork();
    if (child == 0) {
      for (int i = 1; i <= kSaves; ++i) {
        // Only this process writes this key: another one's saves must never
        // bring back an older value of it.
        const auto expected = i == 1 ? std::nullopt : std::optional(std::to_string(i - 1));
        if (SettingsItem(key) != expected) _exit(3);
        // On a busy machine three others may hold the lock for longer than
        // a save waits for it: the save is told so, and tried again, as the
        // program tries a held save again.
        for (int tries = 1; !WriteSettingsItem(key, std::to_string(i)); ++tries) {
          if (tries == 10) _exit(1);
        }
      }
      _exit(0);
    }
    savers.push_back(child);
  }
  for (pid_t saver : savers) {
    int status = -1;
    waitpid(saver, &status, 0);
    EXPECT_EQ(status, 0);
  }
  for (const char* key : keys) EXPECT_EQ(SettingsItem(key), std::to_string(kSaves)) << key;
}

TEST_F(ProfileStore, HostileIconPathsGiveNothingAtOnceWithBoundedMemory) {
  const auto sparse = folder_ / "sparse.ico";
  WriteFile(sparse, "");
  std::filesystem::resize_file(sparse, 1ull << 30);
  mkfifo((folder_ / "fifo.ico").c_str(), 0644);
  std::filesystem::create_symlink("/dev/zero", folder_ / "zero.ico");
  const std::string paths[] = {(folder_ / "fifo.ico").string(), folder_.string(), "/dev/zero",
                               (folder_ / "zero.ico").string(), sparse.string(),  "/proc/self/mem"};
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const auto started = Clock::now();
    EXPECT_EQ(runtime::ReadWholeFile(path.c_str()), nullptr);
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(1));
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "KiB of peak memory grown";
}

}  // namespace
