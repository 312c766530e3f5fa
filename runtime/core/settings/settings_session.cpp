#include "runtime/core/settings/settings_session.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/file_redirect.h"
#include "runtime/core/settings/file_replace.h"
#include "runtime/core/settings/stored_value.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/core/values/values.h"

namespace runtime {
namespace {

// A fingerprint of a file's bytes, to tell whether another process changed
// it. Four independent lanes of 8-byte words keep it near memory speed.
std::uint64_t Fingerprint(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  const auto mix = [](std::uint64_t lane, const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    lane = (lane ^ word) * kMultiplier;
    return lane ^ (lane >> 29);
  };
  std::uint64_t a = bytes.size(), b = 1, c = 2, d = 3;
  std::size_t at = 0;
  for (; at + 32 <= bytes.size(); at += 32) {
    a = mix(a, bytes.data() + at);
    b = mix(b, bytes.data() + at + 8);
    c = mix(c, bytes.data() + at + 16);
    d = mix(d, bytes.data() + at + 24);
  }
  std::uint64_t hash = ((a ^ b) * kMultiplier ^ c) * kMultiplier ^ d;
  for (; at < bytes.size(); ++at) {
    hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kMultiplier;
  }
  return hash ^ (hash >> 31);
}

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
    return NewText(item->value, document.ReadingOf(*item));
  }
  if (default_value != nullptr) {
    return NewText(TrimDefault(default_value), ReadingOfText(default_value));
  }
  return item ? NewText("") : nullptr;
}

}  // namespace

SettingsSession::Snapshot SettingsSession::ReadSnapshot(const std::string& path) {
  // A missing or unreadable file reads as an empty one; whether it can be
  // written is found out when the session's writes are stored.
  std::optional<std::string> read = ReadRegularFile(path.c_str(), wait_);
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
  Snapshot snapshot{path, ProfileDocument(std::move(content)), size, fingerprint, {}, held};
  if (was_read) NoteChangesElsewhere(snapshot.document, path);
  return snapshot;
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

// The file as it is now with `writes` applied to it, in order, each standing
// on its own; nullopt when they change nothing. `storable` tells whether
// every one of them could be stored. Each write takes the item's last value
// from `written`, the document the writes were made to, with the meaning
// it has there: replaying each write of an item with the item's last value
// leaves the file as the writes in turn would (but for a key written in
// two spellings, which keeps the first).
std::optional<std::string> SettingsSession::Replayed(std::string_view current,
                                                     const std::vector<ItemWrite>& writes,
                                                     ProfileDocument& written, bool& storable) {
  ProfileDocument document{std::string(current)};
  storable = true;
  for (const ItemWrite& write : writes) {
    const std::optional<ProfileDocument::Item> item = written.Find(write.section, write.key);
    if (!item) continue;  // every write that was kept made its item
    const TextReading reading = written.ReadingOf(*item);
    if (WriteMeaning(document, write.section, write.key, item->value, reading) ==
        ProfileDocument::WriteOutcome::kImpossible) {
      storable = false;
    }
  }
  cost_.scanned += document.scanned();
  if (!document.changed()) return std::nullopt;
  return document.TakeBytes();
}

// Replaces the file under its lock with what `change` makes of its content.
// Where the file is one the user may not write (read-only, or in a folder
// that takes no file), the user's own copy takes the change instead, made
// from the file as it is: the shared file is never touched, and the copy is
// read first from then on (see file_redirect.h).
bool SettingsSession::Replace(
    const std::string& path,
    const std::function<std::optional<std::string>(std::string_view)>& change) {
  bool replacing = false;
  const auto counted_change = [&](std::string_view current) {
    cost_.bytes_read += current.size();
    std::optional<std::string> replacement = change(current);
    replacing = replacement.has_value();
    return replacement;
  };
  SaveResult result = ReplaceFileContent(path.c_str(), counted_change, wait_, before_rename_);
  const bool not_writable = result.problem == SaveProblem::kFileReadOnly ||
                            result.problem == SaveProblem::kFolderNotWritable;
  // Asked only for a save that could not land, not for every save.
  const std::optional<std::string> user_file =
      not_writable ? UserCopyOf(path) : std::optional<std::string>();
  if (user_file && *user_file != path) {
    const std::string shared = ReadRegularFile(path.c_str()).value_or(std::string());
    result = ReplaceFileContent(user_file->c_str(),
                                [&](std::string_view) { return counted_change(shared); });
    // The copy is the shared file with the change: what this process read
    // of that file it has read of the copy, which later saves go to.
    if (result.saved()) {
      for (auto known = known_.lower_bound({path, "", ""});
           known != known_.end() && std::get<0>(known->first) == path; ++known) {
        known_.try_emplace({*user_file, std::get<1>(known->first), std::get<2>(known->first)},
                           known->second);
      }
    }
  }
  if (result.saved() && replacing) ++cost_.replacements;
  last_result_ = result;
  if (!result.saved() && result.problem != SaveProblem::kHeld) {
    last_failure_ = SaveFailure{path, result};
  }
  return result.saved();
}

// The writes of one snapshot reach its file, under the file's lock. Each
// write stood or failed on its own when it was made, so the file gets every
// write that could be stored.
bool SettingsSession::Store(Snapshot& snapshot) {
  if (snapshot.held) {
    Defer(snapshot);
    pending_result_ = {SaveProblem::kHeld, 0};
    last_result_ = pending_result_;
    return false;
  }
  const bool stored =
      Replace(snapshot.path, [&](std::string_view current) -> std::optional<std::string> {
        if (current.size() == snapshot.read_size &&
            Fingerprint(current) == snapshot.read_fingerprint) {
          if (!snapshot.document.changed()) return std::nullopt;
          return snapshot.document.TakeBytes();
        }
        bool storable = true;
        return Replayed(current, snapshot.writes, snapshot.document, storable);
      });
  if (stored) {
    ForgetPendingWrites(snapshot);
    if (lost_ && lost_->path == snapshot.path) lost_.reset();
  } else {
    // Kept: a held file's to be tried again until the holder lets go, any
    // other's to be tried once more at exit, and told if it still fails.
    Defer(snapshot);
    pending_result_ = last_result_;
  }
  return stored;
}

// Each write of the snapshot is kept with its item's newest value, replacing
// what an earlier save kept for the same item.
void SettingsSession::Defer(Snapshot& snapshot) {
  for (const ItemWrite& write : snapshot.writes) {
    std::optional<ProfileDocument::Item> item = snapshot.document.Find(write.section, write.key);
    const bool from_copy = !item && write.stored_value;
    if (from_copy) item = ProfileDocument::Item{*write.stored_value, true};
    if (!item) {
      // The content went to the failed save and is gone: the user is told
      // now, and at exit unless a later save lands.
      last_failure_ = SaveFailure{snapshot.path, last_result_};
      lost_ = last_failure_;
      continue;
    }
    DropPending(snapshot.path, write);
    const TextReading reading =
        from_copy ? write.stored_reading : snapshot.document.ReadingOf(*item);
    pending_.push_back({snapshot.path, write.section, write.key, item->value, reading});
  }
}

void SettingsSession::KnowWritten(const Snapshot& snapshot) {
  for (const ItemWrite& write : snapshot.writes) {
    known_[{snapshot.path, write.section, write.key}] =
        Known{write.value_fingerprint, write.stored_fingerprint};
  }
}

void SettingsSession::ForgetPendingWrites(const Snapshot& snapshot) {
  for (const ItemWrite& write : snapshot.writes) DropPending(snapshot.path, write);
}

void SettingsSession::DropPending(const std::string& path, const ItemWrite& write) {
  std::erase_if(pending_, [&](const PendingWrite& pending) {
    return pending.path == path && pending.section == write.section && pending.key == write.key;
  });
}

bool SettingsSession::RetryPendingSave(HeldFileWait wait) {
  if (pending_.empty()) return true;
  const std::string path = pending_.front().path;
  std::vector<PendingWrite> writes;
  std::erase_if(pending_, [&](PendingWrite& pending) {
    if (pending.path != path) return false;
    writes.push_back(std::move(pending));
    return true;
  });
  const HeldFileWait before = std::exchange(wait_, wait);
  const bool stored = Replace(path, [&](std::string_view current) -> std::optional<std::string> {
    ProfileDocument document{std::string(current)};
    for (const PendingWrite& write : writes) {
      WriteMeaning(document, write.section, write.key, write.value, write.reading);
    }
    cost_.scanned += document.scanned();
    if (!document.changed()) return std::nullopt;
    return document.TakeBytes();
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
    remember(snapshot.document, !found_unreadable_ && !snapshot.held);
    found_unreadable_ = found_unreadable_ || unreadable_before;
    return ItemText(snapshot.document, section, key, default_value);
  }
  Snapshot snapshot = ReadSnapshot(OrEmpty(file));
  OwnedText text = ItemText(snapshot.document, section, key, default_value);
  cost_.scanned += snapshot.document.scanned();
  return text;
}

bool SettingsSession::WriteItem(const char* file, const char* section, const char* key,
                                const char* value) {
  const TextReading reading = ReadingOfText(value);
  if (!open_) {
    // A write on its own reads the file once, under its lock.
    bool storable = true;
    const bool stored = Replace(OrEmpty(file), [&](std::string_view current) {
      ProfileDocument document{std::string(current)};
      storable = WriteMeaning(document, OrEmpty(section), OrEmpty(key), OrEmpty(value), reading) !=
                 ProfileDocument::WriteOutcome::kImpossible;
      cost_.scanned += document.scanned();
      return document.changed() ? std::optional(document.TakeBytes()) : std::nullopt;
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
  if (known != known_.end() &&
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
  // Kept for a file that changes before the session ends.
  ItemWrite write{OrEmpty(section), OrEmpty(key), held,
                  StoredFingerprint(snapshot.document, OrEmpty(section), OrEmpty(key))};
  constexpr std::size_t kLongestKeptValue = std::size_t{64} * 1024;
  if (std::strlen(OrEmpty(value)) <= kLongestKeptValue) {
    if (std::optional<ProfileDocument::Item> stored =
            snapshot.document.Find(OrEmpty(section), OrEmpty(key))) {
      write.stored_reading = snapshot.document.ReadingOf(*stored);
      write.stored_value = std::move(stored->value);
    }
  }
  snapshot.writes.push_back(std::move(write));
  return true;
}

void SettingsSession::Open(HeldFileWait wait) {
  open_ = true;
  wait_ = wait;
  found_unreadable_ = false;
  last_failure_.reset();
}

void SettingsSession::Close(bool store) {
  open_ = false;
  std::vector<Snapshot> snapshots = std::move(snapshots_);
  snapshots_.clear();
  for (Snapshot& snapshot : snapshots) {
    cost_.scanned += snapshot.document.scanned();
    // Writes that changed nothing the handler read need no replacement.
    if (!snapshot.document.changed()) continue;
    if (store) {
      // Stored: this process's values now. One kept to be stored, or that
      // failed, is written again by the next save that has it.
      if (Store(snapshot)) KnowWritten(snapshot);
    } else {
      last_failure_ = SaveFailure{snapshot.path, {SaveProblem::kUnreadable, 0}};
    }
  }
  wait_ = HeldFileWait::kWait;
}

}  // namespace runtime
