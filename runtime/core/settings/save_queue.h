// Saves of settings files, run on a thread of their own once the window's
// event loop runs, so that the window never waits for a disk: at most one
// save runs and at most one waits for each file, and a newer save of a file
// takes the waiting one's place, since it carries every write of it. A file
// saved a moment ago waits a little before its next save, so that a burst of
// steps writes a large file a few times, not once a step. Before
// the loop runs (a start, the tests that drive handlers one by one) and
// after it ends, a save runs where it is submitted.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/settings/file_replace.h"
#include "runtime/core/settings/fingerprint.h"
#include "runtime/core/values/text_reading.h"

namespace runtime {

// Bytes read from settings files, characters their lookups stepped over and
// files replaced, so tests can see how the cost grows with a file's size.
struct SettingsCost {
  std::uint64_t bytes_read = 0;
  std::uint64_t scanned = 0;
  std::uint64_t replacements = 0;

  SettingsCost& operator+=(const SettingsCost& other) {
    bytes_read += other.bytes_read;
    scanned += other.scanned;
    replacements += other.replacements;
    return *this;
  }
};

// One item a handler wrote.
struct ItemWrite {
  std::string section, key;
  // The value as the handler wrote it and as the file took it, by their
  // fingerprints: this process's own once it is stored.
  std::uint64_t value_fingerprint = 0;
  std::optional<std::uint64_t> stored_fingerprint;
  // The save that first carried the write as it is now.
  std::uint64_t generation = 0;
};

struct SaveJob {
  std::string path;
  // The file as the writes' snapshot found it. A file that still holds
  // those bytes takes `content`; one another process changed since has the
  // writes replayed over what it holds now, each with its value in
  // `content`.
  std::size_t base_size = 0;
  std::uint64_t base_fingerprint = 0;
  // The file's stamp as the snapshot was read, where it vouches for the
  // snapshot: a file that still has it is not read again.
  std::optional<FileStamp> base_stamp;
  std::shared_ptr<const std::string> content;
  std::vector<ItemWrite> writes;
  HeldFileWait wait = HeldFileWait::kNoWait;
  // Whether the user hears at once of a failure (a click's save), or at the
  // next click that saves (a size change's, in the middle of a drag).
  bool tells_failures = true;
  void (*before_rename)() = nullptr;
  // Tests stop a save before it reads the file.
  void (*before_start)() = nullptr;
  // Set by Submit: later saves have higher ones.
  std::uint64_t generation = 0;
};

struct SaveOutcome {
  SaveJob job;
  SaveResult result;
  // The user's own copy that took the change, where the file itself is one
  // the user may not write.
  std::optional<std::string> user_file;
  SettingsCost cost;
};

// What a handler's snapshot of a file continues from while a save of it has
// not landed: the newest content this process gave it, with that save's
// base and writes.
struct UnlandedSave {
  std::shared_ptr<const std::string> content;
  std::size_t base_size = 0;
  std::uint64_t base_fingerprint = 0;
  std::optional<FileStamp> base_stamp;
  std::vector<ItemWrite> writes;
};

// The file as it is now with `writes` applied to it, in order, each standing
// on its own; nullopt when they change nothing. `storable` tells whether
// every one of them could be stored. Each write takes the item's value from
// `written`, the content the writes were made to, with the meaning it has
// there.
std::optional<std::string> ReplayWrites(std::string_view current,
                                        const std::vector<ItemWrite>& writes,
                                        std::string_view written, bool& storable,
                                        SettingsCost& cost);

// Replaces the file under its lock with what `change` makes of its content.
// Where the file is one the user may not write (read-only, or in a folder
// that takes no file), the user's own copy takes the change instead, made
// from the file as it is, and `user_file_used` names it: the shared file is
// never touched, and the copy is read first from then on (file_redirect.h).
// `unchanged` applies to the file, not to the copy.
SaveResult SaveWithUserCopy(
    const std::string& path,
    const std::function<std::optional<std::string_view>(std::string_view)>& change,
    HeldFileWait wait, void (*before_rename)(), std::optional<std::string>& user_file_used,
    const UnchangedFile* unchanged = nullptr);

// Runs one save on the calling thread.
SaveOutcome RunSave(SaveJob job);

class SaveQueue {
 public:
  SaveQueue() = default;
  ~SaveQueue();
  SaveQueue(const SaveQueue&) = delete;
  SaveQueue& operator=(const SaveQueue&) = delete;

  // On: later saves run on the queue's thread. Off: waits for every save
  // submitted, and later ones run where they are submitted.
  void RunInBackground(bool background);
  bool InBackground() const { return background_; }

  void Submit(SaveJob job);
  // The newest save of the file that has not landed, and, taken at the same
  // moment, the saves that have ended: a save is always in one or the other.
  std::optional<UnlandedSave> Unlanded(const std::string& path, std::vector<SaveOutcome>& ended);
  // Whether a save runs or waits.
  bool Busy() const;
  // The saves that have ended since the last call, in the order they ran.
  std::vector<SaveOutcome> TakeOutcomes();

  // A file read within a tick of its file system's clock after it was
  // written: its stamp vouches for what was read (stamp_trust.h) once a read
  // made after that tick finds the same bytes. That read runs here, a piece
  // at a time, while the window runs and no save waits; until then the
  // file is read again where it is needed.
  struct VouchRequest {
    std::string path;
    FileStamp stamp;
    std::uint64_t fingerprint = 0;
  };
  void AskToVouch(VouchRequest request);
  bool Vouches(const std::string& path, const FileStamp& stamp) const;

 private:
  // The last save of a file that landed, for a save submitted after it that
  // continued from it.
  struct Landed {
    std::uint64_t generation = 0;
    std::size_t base_size = 0;
    std::uint64_t base_fingerprint = 0;
    // The content that save gave the file, by its size and fingerprint.
    std::pair<std::size_t, std::uint64_t> after;
  };
  void Work();
  // The first waiting save whose file may be saved now, or when the
  // earliest may be.
  std::deque<SaveJob>::iterator NextDue(std::chrono::steady_clock::time_point& due);
  // A waiting save continued from one that has landed: it now stands on
  // what that save left, and its writes that had landed with it are no
  // longer its own.
  static void Rebase(SaveJob& job, const Landed& landed);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<SaveJob> waiting_;
  std::optional<SaveJob> running_;
  std::vector<SaveOutcome> outcomes_;
  std::map<std::string, Landed> landed_;
  std::map<std::string, std::chrono::steady_clock::time_point> last_started_;
  // A file the user may not write, and the user's own copy its saves went
  // to: a later save of the file is one of the copy.
  std::map<std::string, std::string> copies_;
  const std::string& SavedAt(const std::string& path) const;
  std::vector<VouchRequest> vouch_requests_;
  std::map<std::string, FileStamp> vouched_;
  // Runs the first request whose file may be read for it now, unlocking
  // the queue meanwhile; false, with when the earliest may be, where none.
  bool VouchDue(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point& due);
  void StartThread();
  std::uint64_t next_generation_ = 0;
  bool background_ = false;
  bool stopping_ = false;
  // Every save waiting runs at once, without the spacing.
  bool draining_ = false;
  std::thread thread_;
};

}  // namespace runtime
