#include "runtime/core/settings/settings_session.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/file_redirect.h"
#include "runtime/core/settings/file_replace.h"
#include "runtime/core/settings/stamp_trust.h"
#include "runtime/core/settings/stored_value.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/core/values/values.h"

namespace runtime {
namespace {

// Trailing spaces of a default are dropped, as the classic functions drop them.
std::string_view TrimDefault(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A value carries the reading its bytes and the file's mark give it; a
// default, the one it came with.
OwnedText ItemText(ProfileDocument& document, const char* section, const char* key,
                   const char* default_value) {
  std::optional<ProfileDocument::Item> item = document.Find(OrEmpty(section), OrEmpty(key));
  if (item && item->has_value) {
    const TextReading reading = document.ReadingOf(*item);
    return TakeText(std::move(item->value), reading);
  }
  if (default_value != nullptr) {
    return NewText(TrimDefault(default_value), ReadingOfText(default_value));
  }
  return item ? NewText("") : nullptr;
}

}  // namespace

SettingsSession::Snapshot SettingsSession::ReadSnapshot(const std::string& path) {
  // A save that has not landed holds what this process gave the file last:
  // the file may hold it yet, or be between it and what it held before.
  std::vector<SaveOutcome> ended;
  std::optional<UnlandedSave> unlanded = queue_->Unlanded(path, ended);
  // What this process stored is known before the file is compared with it.
  for (SaveOutcome& outcome : ended) TakeOutcome(outcome);
  if (unlanded) {
    return Snapshot{path,
                    ProfileDocument(std::string(*unlanded->content)),
                    unlanded->base_size,
                    unlanded->base_fingerprint,
                    std::move(unlanded->writes),
                    false,
                    true,
                    unlanded->base_stamp,
                    unlanded->base_stamp.has_value(),
                    0};
  }
  if (auto kept = kept_.extract(path)) {
    Snapshot& snapshot = kept.mapped();
    snapshot.stamp_vouches = snapshot.stamp_vouches || queue_->Vouches(path, *snapshot.stamp);
    if (snapshot.stamp_vouches && StampOfFile(path.c_str()) == snapshot.stamp) {
      return std::move(snapshot);
    }
  }
  // A missing or unreadable file reads as an empty one; whether it can be
  // written is found out when the session's writes are stored.
  const std::int64_t read_at = StampClockNow();
  FileStamp stamp;
  std::optional<std::string> read = ReadRegularFile(path.c_str(), wait_, &stamp);
  const bool was_read = read.has_value();
  // A save that meets a held file waits for nobody: it is kept to be tried
  // again. A start that cannot read the file saves nothing over it.
  const bool held = !read && wait_ == HeldFileWait::kNoWait && FileIsHeld(path.c_str());
  if (!read && FileExists(path)) NoteUnreadableFile();
  std::string content = std::move(read).value_or(std::string());
  cost_.bytes_read += content.size();
  const std::size_t size = content.size();
  // A UTF-16 file is held in another form than its bytes: its fingerprint
  // is taken now.
  std::optional<std::uint64_t> fingerprint;
  const bool utf16 = ProfileDocument::IsUtf16(content);
  if (utf16) fingerprint = Fingerprint(content);
  Snapshot snapshot{
      path, ProfileDocument(std::move(content)), size, fingerprint, {}, held, false, {}, false, 0};
  if (was_read) {
    NoteChangesElsewhere(snapshot.document, path);
    snapshot.stamp = stamp;
    snapshot.stamp_vouches = StampVouches(stamp, read_at);
  }
  return snapshot;
}

void SettingsSession::Keep(Snapshot snapshot) {
  if (!snapshot.stamp || snapshot.held || snapshot.continues_save || snapshot.document.changed()) {
    return;
  }
  // Memory held for nothing.
  if (!snapshot.stamp_vouches && !StampMayVouch(*snapshot.stamp)) return;
  // A save made from it compares its base without the bytes it was read
  // from, which it will have changed by then.
  if (!snapshot.read_fingerprint) {
    snapshot.read_fingerprint = Fingerprint(snapshot.document.UnchangedBytes());
  }
  // A file read right after it was written is read once more a moment
  // later, away from the window, to vouch for it.
  if (!snapshot.stamp_vouches) {
    queue_->AskToVouch({snapshot.path, *snapshot.stamp, *snapshot.read_fingerprint});
  }
  snapshot.scanned_counted = snapshot.document.scanned();
  std::string path = snapshot.path;
  kept_.insert_or_assign(std::move(path), std::move(snapshot));
}

void SettingsSession::NoteChangesElsewhere(ProfileDocument& document, const std::string& path) {
  for (const auto& [item, fingerprint] : known_) {
    const std::string& file = std::get<0>(item);
    const std::string& section = std::get<1>(item);
    const std::string& key = std::get<2>(item);
    if (file != path) continue;
    // What waits to be saved is not in the file yet.
    if (std::any_of(pending_.begin(), pending_.end(), [&](const PendingWrite& write) {
          return write.path == path && write.section == section && write.key == key;
        })) {
      continue;
    }
    if (StoredFingerprint(document, section, key) != fingerprint.stored) changed_elsewhere_ = true;
  }
}

std::optional<std::uint64_t> SettingsSession::StoredFingerprint(ProfileDocument& document,
                                                                std::string_view section,
                                                                std::string_view key) {
  std::optional<std::uint64_t> fingerprint;
  document.SeeValue(section, key,
                    [&](std::string_view value) { fingerprint = Fingerprint(value); });
  return fingerprint;
}

SettingsSession::Snapshot& SettingsSession::SnapshotOf(const std::string& path) {
  for (Snapshot& snapshot : snapshots_) {
    if (snapshot.path == path) return snapshot;
  }
  snapshots_.push_back(ReadSnapshot(path));
  return snapshots_.back();
}

// Replaces the file under its lock with what `change` makes of its content,
// on this thread, or the user's own copy of a file the user may not write
// (SaveWithUserCopy).
bool SettingsSession::Replace(
    const std::string& path,
    const std::function<std::optional<std::string_view>(std::string_view)>& change) {
  bool replacing = false;
  const auto counted_change = [&](std::string_view current) {
    cost_.bytes_read += current.size();
    std::optional<std::string_view> replacement = change(current);
    replacing = replacement.has_value();
    return replacement;
  };
  // The file changes under this save.
  kept_.erase(path);
  std::optional<std::string> user_file;
  const SaveResult result =
      SaveWithUserCopy(path, counted_change, wait_, before_rename_, user_file);
  if (result.saved() && user_file) CarryKnownValuesOver(path, *user_file);
  if (result.saved() && replacing) ++cost_.replacements;
  last_result_ = result;
  if (!result.saved() && result.problem != SaveProblem::kHeld) {
    last_failure_ = SaveFailure{path, result};
  }
  return result.saved();
}

// The copy is the shared file with the change: what this process read of
// that file it has read of the copy, which later saves go to.
void SettingsSession::CarryKnownValuesOver(const std::string& shared, const std::string& copy) {
  for (auto known = known_.lower_bound({shared, "", ""});
       known != known_.end() && std::get<0>(known->first) == shared; ++known) {
    known_.try_emplace({copy, std::get<1>(known->first), std::get<2>(known->first)}, known->second);
  }
}

// The writes of one snapshot go to their file as one save. Each write stood
// or failed on its own when it was made, so the file gets every write that
// could be stored.
void SettingsSession::Store(Snapshot& snapshot) {
  if (snapshot.held) {
    Defer(snapshot.path, snapshot.writes, &snapshot.document);
    pending_result_ = {SaveProblem::kHeld, 0};
    last_result_ = pending_result_;
    return;
  }
  SaveJob job;
  job.path = snapshot.path;
  job.base_size = snapshot.read_size;
  job.base_fingerprint = snapshot.read_fingerprint.value_or(0);
  if (snapshot.stamp_vouches) job.base_stamp = snapshot.stamp;
  job.content = std::make_shared<const std::string>(snapshot.document.TakeBytes());
  job.writes = std::move(snapshot.writes);
  job.wait = wait_;
  job.tells_failures = tells_failures_;
  job.before_rename = before_rename_;
  job.before_start = before_save_;
  queue_->Submit(std::move(job));
}

void SettingsSession::TakeEndedSaves() {
  for (SaveOutcome& outcome : queue_->TakeOutcomes()) TakeOutcome(outcome);
}

void SettingsSession::TakeOutcome(SaveOutcome& outcome) {
  cost_ += outcome.cost;
  const SaveJob& job = outcome.job;
  last_result_ = outcome.result;
  if (outcome.result.saved()) {
    // This process's values now. One kept from an earlier save, or that
    // failed, is written again by the next save that has it.
    ForgetPendingWrites(job.path, job.writes);
    if (lost_ && lost_->path == job.path) lost_.reset();
    KnowWritten(job.path, job.writes);
    if (outcome.user_file) CarryKnownValuesOver(job.path, *outcome.user_file);
    return;
  }
  if (outcome.result.problem != SaveProblem::kHeld) {
    last_failure_ = SaveFailure{job.path, outcome.result};
    if (job.tells_failures) failure_to_tell_ = last_failure_;
  }
  // Kept: a held file's to be tried again until the holder lets go, any
  // other's to be tried once more at exit, and told if it still fails.
  ProfileDocument content{std::string(*job.content)};
  Defer(job.path, job.writes, &content);
  pending_result_ = outcome.result;
}

std::optional<SettingsSession::SaveFailure> SettingsSession::TakeFailureToTell() {
  return std::exchange(failure_to_tell_, std::nullopt);
}

void SettingsSession::Defer(const std::string& path, const std::vector<ItemWrite>& writes,
                            ProfileDocument* document) {
  for (const ItemWrite& write : writes) {
    const std::optional<ProfileDocument::Item> item = document->Find(write.section, write.key);
    if (!item) {
      // Not in what the handler wrote: the user is told now, and at exit
      // unless a later save lands.
      last_failure_ = SaveFailure{path, last_result_};
      lost_ = last_failure_;
      continue;
    }
    DropPending(path, write);
    pending_.push_back({path, write.section, write.key, item->value, document->ReadingOf(*item),
                        write.value_fingerprint});
  }
}

void SettingsSession::KnowWritten(const std::string& path, const std::vector<ItemWrite>& writes) {
  for (const ItemWrite& write : writes) {
    known_[{path, write.section, write.key}] =
        Known{write.value_fingerprint, write.stored_fingerprint};
  }
}

void SettingsSession::ForgetPendingWrites(const std::string& path,
                                          const std::vector<ItemWrite>& writes) {
  for (const ItemWrite& write : writes) DropPending(path, write);
}

std::shared_ptr<const std::string> SettingsSession::UnlandedContent(const std::string& path) {
  std::vector<SaveOutcome> ended;
  std::optional<UnlandedSave> unlanded = queue_->Unlanded(path, ended);
  for (SaveOutcome& outcome : ended) TakeOutcome(outcome);
  return unlanded ? unlanded->content : nullptr;
}

void SettingsSession::SaveInBackground(bool background) {
  queue_->RunInBackground(background);
  TakeEndedSaves();
}

void SettingsSession::DropPending(const std::string& path, const ItemWrite& write) {
  std::erase_if(pending_, [&](const PendingWrite& pending) {
    return pending.path == path && pending.section == write.section && pending.key == write.key;
  });
}

std::vector<SettingsSession::PendingWrite> SettingsSession::TakePendingOf(const std::string& path) {
  std::vector<PendingWrite> writes;
  std::erase_if(pending_, [&](PendingWrite& pending) {
    if (pending.path != path) return false;
    writes.push_back(std::move(pending));
    return true;
  });
  return writes;
}

bool SettingsSession::RetryPendingSave(HeldFileWait wait) {
  TakeEndedSaves();
  if (pending_.empty()) return true;
  // A save under way may store them yet, and two saves of one file never
  // run side by side.
  if (queue_->Busy()) return false;
  if (queue_->InBackground()) {
    RetryPendingInSession();
    return pending_.empty();
  }
  const std::string path = pending_.front().path;
  std::vector<PendingWrite> writes = TakePendingOf(path);
  const HeldFileWait before = std::exchange(wait_, wait);
  std::string replacement;
  const bool stored =
      Replace(path, [&](std::string_view current) -> std::optional<std::string_view> {
        ProfileDocument document{std::string(current)};
        for (const PendingWrite& write : writes) {
          WriteMeaning(document, write.section, write.key, write.value, write.reading);
        }
        cost_.scanned += document.scanned();
        if (!document.changed()) return std::nullopt;
        replacement = document.TakeBytes();
        return replacement;
      });
  wait_ = before;
  // Still not saved: kept, unless a newer save of the same items came
  // meanwhile.
  if (!stored) {
    for (PendingWrite& write : writes) pending_.push_back(std::move(write));
    pending_result_ = last_result_;
  }
  return pending_.empty();
}

void SettingsSession::RetryPendingInSession() {
  const std::string path = pending_.front().path;
  std::vector<PendingWrite> writes = TakePendingOf(path);
  // A failure here is the earlier save's, told as it was.
  Open(HeldFileWait::kNoWait, false);
  Snapshot& snapshot = SnapshotOf(path);
  if (!snapshot.read_fingerprint) {
    snapshot.read_fingerprint = Fingerprint(snapshot.document.UnchangedBytes());
  }
  for (const PendingWrite& write : writes) {
    WriteMeaning(snapshot.document, write.section, write.key, write.value, write.reading);
    snapshot.writes.push_back({write.section, write.key, write.value_fingerprint,
                               StoredFingerprint(snapshot.document, write.section, write.key)});
  }
  Close();
}

OwnedText SettingsSession::ReadItem(const char* file, const char* section, const char* key,
                                    const char* default_value) {
  // The program is given the file's bytes as they are.
  const auto remember = [&](ProfileDocument& document, bool read) {
    if (!read) return;
    const std::optional<std::uint64_t> stored =
        StoredFingerprint(document, OrEmpty(section), OrEmpty(key));
    known_[{OrEmpty(file), OrEmpty(section), OrEmpty(key)}] = Known{stored, stored};
  };
  if (open_) {
    const bool unreadable_before = found_unreadable_;
    found_unreadable_ = false;
    Snapshot& snapshot = SnapshotOf(OrEmpty(file));
    // What a save that has not landed holds is not yet what the file has.
    remember(snapshot.document, !found_unreadable_ && !snapshot.held && !snapshot.continues_save);
    found_unreadable_ = found_unreadable_ || unreadable_before;
    return ItemText(snapshot.document, section, key, default_value);
  }
  Snapshot snapshot = ReadSnapshot(OrEmpty(file));
  OwnedText text = ItemText(snapshot.document, section, key, default_value);
  cost_.scanned += snapshot.document.scanned() - snapshot.scanned_counted;
  Keep(std::move(snapshot));
  return text;
}

bool SettingsSession::WriteItem(const char* file, const char* section, const char* key,
                                const char* value) {
  const TextReading reading = ReadingOfText(value);
  if (!open_) {
    // A write on its own reads the file once, under its lock.
    bool storable = true;
    std::string replacement;
    const bool stored =
        Replace(OrEmpty(file), [&](std::string_view current) -> std::optional<std::string_view> {
          ProfileDocument document{std::string(current)};
          storable = WriteMeaning(document, OrEmpty(section), OrEmpty(key), OrEmpty(value),
                                  reading) != ProfileDocument::WriteOutcome::kImpossible;
          cost_.scanned += document.scanned();
          if (!document.changed()) return std::nullopt;
          replacement = document.TakeBytes();
          return replacement;
        });
    return storable && stored;
  }
  Snapshot& snapshot = SnapshotOf(OrEmpty(file));
  // The newest write of an item supersedes what an earlier save kept.
  DropPending(OrEmpty(file), {OrEmpty(section), OrEmpty(key), 0, std::nullopt});
  // The value this process last read or stored for the item: not a change
  // of this process's. The file keeps what it holds, another process's
  // value included, and an item read as missing stays so; only an item
  // that went missing since (the file deleted or emptied) takes it again.
  const std::uint64_t held = Fingerprint(OrEmpty(value));
  const auto known = known_.find({OrEmpty(file), OrEmpty(section), OrEmpty(key)});
  // An item this handler, or a save not landed yet, wrote already is this
  // process's change, whatever it is set back to.
  const auto written =
      std::find_if(snapshot.writes.begin(), snapshot.writes.end(), [&](const ItemWrite& write) {
        return write.section == OrEmpty(section) && write.key == OrEmpty(key);
      });
  // The same value again, as a save writes every item it keeps: the write
  // stands as it was made, with the save it came with.
  if (written != snapshot.writes.end() && written->value_fingerprint == held) return true;
  if (known != known_.end() && written == snapshot.writes.end() &&
      (known->second.held ? *known->second.held == held : *OrEmpty(value) == '\0')) {
    const std::optional<std::uint64_t> now =
        StoredFingerprint(snapshot.document, OrEmpty(section), OrEmpty(key));
    if (now || !known->second.stored) return true;
  }
  if (!snapshot.read_fingerprint) {
    snapshot.read_fingerprint = Fingerprint(snapshot.document.UnchangedBytes());
  }
  if (WriteMeaning(snapshot.document, OrEmpty(section), OrEmpty(key), OrEmpty(value), reading) ==
      ProfileDocument::WriteOutcome::kImpossible) {
    return false;
  }
  // Kept for a file that changes before the save lands.
  ItemWrite write{OrEmpty(section), OrEmpty(key), held,
                  StoredFingerprint(snapshot.document, OrEmpty(section), OrEmpty(key))};
  if (written != snapshot.writes.end()) {
    *written = std::move(write);
  } else {
    snapshot.writes.push_back(std::move(write));
  }
  return true;
}

void SettingsSession::Open(HeldFileWait wait, bool tells_failures) {
  open_ = true;
  wait_ = wait;
  tells_failures_ = tells_failures;
  found_unreadable_ = false;
  last_failure_.reset();
}

void SettingsSession::Close(bool store) {
  open_ = false;
  std::vector<Snapshot> snapshots = std::move(snapshots_);
  snapshots_.clear();
  for (Snapshot& snapshot : snapshots) {
    cost_.scanned += snapshot.document.scanned() - snapshot.scanned_counted;
    // Writes that changed nothing the handler read need no replacement.
    if (!snapshot.document.changed()) {
      Keep(std::move(snapshot));
      continue;
    }
    if (store) {
      Store(snapshot);
    } else {
      last_failure_ = SaveFailure{snapshot.path, {SaveProblem::kUnreadable, 0}};
      if (tells_failures_) failure_to_tell_ = last_failure_;
      // Told again at exit unless a later save of the file lands.
      lost_ = last_failure_;
    }
  }
  TakeEndedSaves();
  wait_ = HeldFileWait::kWait;
}

}  // namespace runtime
