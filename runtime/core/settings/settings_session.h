// Settings files as a handler sees them. While a session is open (the run
// time opens one around every handler), each file is read once, at its first
// item call, and every later item read and write of that handler is served
// from that one snapshot; the writes reach the file together when the session
// closes, in one file replacement, which runs away from the window's thread
// while its event loop runs (save_queue.h). Between sessions nothing is held,
// since another process may change the file, but for a save that has not
// landed yet: the next handler continues from what it gave the file.
//
// A value read carries its reading (stored_text.h), decided from its bytes
// and the file's byte order mark; a value written is stored so that it
// reads back with the meaning its reading gives it (stored_value.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/core/settings/file_replace.h"
#include "runtime/core/settings/profile_format.h"
#include "runtime/core/settings/save_queue.h"
#include "runtime/core/values/text_reading.h"
#include "runtime/runtime.h"

namespace runtime {

class SettingsSession {
 public:
  OwnedText ReadItem(const char* file, const char* section, const char* key,
                     const char* default_value);
  bool WriteItem(const char* file, const char* section, const char* key, const char* value);

  // A handler's session, waiting for a held file as `wait` says; outside a
  // session every read and write waits. `tells_failures`: whether the user
  // hears at once that its save failed (see TakeFailureToTell).
  void Open(HeldFileWait wait = HeldFileWait::kWait, bool tells_failures = true);
  // Stores the handler's writes; or, where `store` is false, drops them and
  // notes that they were not saved because the file was not read.
  void Close(bool store = true);

  // While the window's event loop runs, saves run on a thread of their own;
  // turning it off waits for the saves under way and takes their outcomes.
  void SaveInBackground(bool background);
  // The content a save of the file that has not landed gives it; null
  // when every save of it has landed.
  std::shared_ptr<const std::string> UnlandedContent(const std::string& path);
  // Whether a save runs or waits to run.
  bool SavesUnderWay() const { return queue_->Busy(); }
  // Takes in the saves that have ended: what landed is this process's, what
  // failed is kept to be tried again, as a save on the window's thread would.
  void TakeEndedSaves();

  // A file that is there but could not be read (another program holds it, a
  // directory stands in its place): noted by the reads, asked for after the
  // handler, until the next handler begins.
  void NoteUnreadableFile() { found_unreadable_ = true; }
  bool FoundUnreadableFile() const { return found_unreadable_; }

  // The last save that did not land, and why.
  struct SaveFailure {
    std::string path;
    SaveResult result;
  };
  // The last failure the user is to hear of now: that of a save whose
  // session tells failures. Taking it clears it.
  std::optional<SaveFailure> TakeFailureToTell();

  // How long a read or a save waits for a file another program holds: a
  // start waits; a save from the running window does not.
  HeldFileWait held_file_wait() const { return wait_; }
  // Tests stop a save between writing its temporary file and renaming it.
  void SetBeforeRenameForTesting(void (*hook)()) { before_rename_ = hook; }
  // And before a save reads the file it replaces.
  void SetBeforeSaveForTesting(void (*hook)()) { before_save_ = hook; }
  // Saves another program's hold kept from their file, with the newest value
  // of each item, to be tried again until the holder lets go.
  bool HasPendingSave() const { return !pending_.empty(); }
  std::string PendingPath() const {
    return pending_.empty() ? std::string() : pending_.front().path;
  }
  // Saves that failed otherwise (a full disk) are kept too, to be tried
  // once more at exit; a later save of the same items stores them anew.
  // Why the pending saves did not land, the last time they were tried.
  SaveResult PendingResult() const { return pending_result_; }
  // Whether they wait for another program to let go, and are worth trying
  // again on a timer.
  bool PendingWaitsForHolder() const {
    return !pending_.empty() && pending_result_.problem == SaveProblem::kHeld;
  }
  // Tries them again; true when nothing is left pending (while the window
  // runs, a save carries them then). Not while a save runs: false then.
  bool RetryPendingSave(HeldFileWait wait);
  // The user chose to leave without them.
  void ForgetPendingSaves() { pending_.clear(); }
  // A failed save whose writes could not be kept, and that no later save of
  // the same file has made good.
  const std::optional<SaveFailure>& LostSave() const { return lost_; }

  const SettingsCost& cost() const { return cost_; }
  // A new window: what this process read and wrote before counts no more.
  void ForgetKnownValues() { known_.clear(); }
  // Whether a read found an item another process changed since this one
  // last read or wrote it; asking clears it.
  bool TakeChangedElsewhere() { return std::exchange(changed_elsewhere_, false); }

 private:
  // One file as the handler found it, with the writes made to it so far.
  struct Snapshot {
    std::string path;
    ProfileDocument document;
    // What the file held when it was read, to tell at the end whether
    // another process has changed it meanwhile. Taken before the first
    // write, as only a handler that writes needs it.
    std::size_t read_size = 0;
    std::optional<std::uint64_t> read_fingerprint;
    // Every write the handler made, in order (with those of a save it
    // continues from): replayed over the file as it is then if another
    // process changed it since the snapshot was read.
    std::vector<ItemWrite> writes;
    // Another program held the file when it was to be read for a save.
    bool held = false;
    // Made from a save that has not landed yet, not from the file.
    bool continues_save = false;
    // The file's stamp as it was read, and whether it vouches for what was
    // read (stamp_trust.h).
    std::optional<FileStamp> stamp;
    bool stamp_vouches = false;
    // What its document had scanned when it was kept: counted already, by
    // the handler that kept it.
    std::uint64_t scanned_counted = 0;
  };
  // A file as this process last read it, kept past the handler while its
  // stamp vouches for it: the next handler that reads or saves the file
  // takes it without a read, and its save writes without reading the file
  // again if the stamp is still the same then (a file of many megabytes
  // takes tens of milliseconds to read). Another process's write changes
  // the stamp, and the file is read again.
  std::map<std::string, Snapshot> kept_;
  // An unchanged snapshot read from the file, kept so.
  void Keep(Snapshot snapshot);

  Snapshot ReadSnapshot(const std::string& path);
  void NoteChangesElsewhere(ProfileDocument& document, const std::string& path);
  Snapshot& SnapshotOf(const std::string& path);
  bool Replace(const std::string& path,
               const std::function<std::optional<std::string_view>(std::string_view)>& change);
  void Store(Snapshot& snapshot);
  void TakeOutcome(SaveOutcome& outcome);
  // Each write is kept with its item's newest value (in `document`, or a
  // copy the write kept), replacing what an earlier save kept.
  void Defer(const std::string& path, const std::vector<ItemWrite>& writes,
             ProfileDocument* document);
  void ForgetPendingWrites(const std::string& path, const std::vector<ItemWrite>& writes);
  void KnowWritten(const std::string& path, const std::vector<ItemWrite>& writes);
  void CarryKnownValuesOver(const std::string& shared, const std::string& copy);
  // What an earlier save kept for the item, gone.
  void DropPending(const std::string& path, const ItemWrite& write);

  bool open_ = false;
  bool found_unreadable_ = false;
  bool tells_failures_ = true;
  std::vector<Snapshot> snapshots_;
  std::optional<SaveFailure> last_failure_;
  std::optional<SaveFailure> failure_to_tell_;
  SaveResult last_result_;
  SaveResult pending_result_;
  std::optional<SaveFailure> lost_;
  bool changed_elsewhere_ = false;
  HeldFileWait wait_ = HeldFileWait::kWait;
  void (*before_rename_)() = nullptr;
  void (*before_save_)() = nullptr;
  struct PendingWrite {
    std::string path, section, key, value;
    TextReading reading;
    // The value as the handler wrote it (ItemWrite::value_fingerprint).
    std::uint64_t value_fingerprint = 0;
  };
  // While the window runs, the pending saves of one file are tried again
  // as a handler's save: read on this thread, written on the saves' own.
  void RetryPendingInSession();
  // What is kept for one file, taken out of what is kept.
  std::vector<PendingWrite> TakePendingOf(const std::string& path);
  std::vector<PendingWrite> pending_;
  // Each item's value as this process last read or stored it, by its
  // fingerprints (a caption may be megabytes long): as the program holds
  // it and as the file has it (nullopt: missing). A write of that same
  // value leaves a value another process stored since: a save stores only
  // what changed here.
  struct Known {
    std::optional<std::uint64_t> held;
    std::optional<std::uint64_t> stored;
  };
  std::map<std::tuple<std::string, std::string, std::string>, Known> known_;
  // The fingerprint of an item's value as a document has it.
  static std::optional<std::uint64_t> StoredFingerprint(ProfileDocument& document,
                                                        std::string_view section,
                                                        std::string_view key);
  SettingsCost cost_;
  // Held apart, so that a session can be replaced whole (tests start
  // afresh so); the queue's thread lives as long as the queue.
  std::unique_ptr<SaveQueue> queue_ = std::make_unique<SaveQueue>();
};

}  // namespace runtime
