#include "runtime/core/settings/save_queue.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime/core/settings/file_redirect.h"
#include "runtime/core/settings/profile_format.h"
#include "runtime/core/settings/stamp_trust.h"
#include "runtime/core/settings/stored_value.h"

namespace runtime {
namespace {

// The least time from the start of one save of a file to the next, while
// the window runs: a burst of 30 steps a second on a file that takes tens of
// milliseconds to write writes it about twice a second, and the last step
// lands well within a second of the last press.
constexpr auto kSaveSpacing = std::chrono::milliseconds(400);

}  // namespace

// Replaying each write of an item with the item's last value leaves the file
// as the writes in turn would (but for a key written in two spellings, which
// keeps the first).
std::optional<std::string> ReplayWrites(std::string_view current,
                                        const std::vector<ItemWrite>& writes,
                                        std::string_view written, bool& storable,
                                        SettingsCost& cost) {
  ProfileDocument source{std::string(written)};
  ProfileDocument document{std::string(current)};
  storable = true;
  for (const ItemWrite& write : writes) {
    const std::optional<ProfileDocument::Item> item = source.Find(write.section, write.key);
    if (!item) continue;  // every write that was kept made its item
    const TextReading reading = source.ReadingOf(*item);
    if (WriteMeaning(document, write.section, write.key, item->value, reading) ==
        ProfileDocument::WriteOutcome::kImpossible) {
      storable = false;
    }
  }
  cost.scanned += document.scanned() + source.scanned();
  if (!document.changed()) return std::nullopt;
  return document.TakeBytes();
}

SaveResult SaveWithUserCopy(
    const std::string& path,
    const std::function<std::optional<std::string_view>(std::string_view)>& change,
    HeldFileWait wait, void (*before_rename)(), std::optional<std::string>& user_file_used,
    const UnchangedFile* unchanged) {
  SaveResult result = ReplaceFileContent(path.c_str(), change, wait, before_rename, unchanged);
  const bool not_writable = result.problem == SaveProblem::kFileReadOnly ||
                            result.problem == SaveProblem::kFolderNotWritable;
  // Asked only for a save that could not land, not for every save.
  const std::optional<std::string> user_file =
      not_writable ? UserCopyOf(path) : std::optional<std::string>();
  if (user_file && *user_file != path) {
    const std::string shared = ReadRegularFile(path.c_str()).value_or(std::string());
    result =
        ReplaceFileContent(user_file->c_str(), [&](std::string_view) { return change(shared); });
    if (result.saved()) user_file_used = user_file;
  }
  return result;
}

SaveOutcome RunSave(SaveJob job) {
  if (job.before_start != nullptr) job.before_start();
  SaveOutcome outcome;
  std::optional<std::string> replayed;
  // A file that still has the snapshot's stamp takes the content unread.
  std::optional<UnchangedFile> unchanged;
  if (job.base_stamp) unchanged = UnchangedFile{*job.base_stamp, *job.content};
  bool replacing = unchanged.has_value();
  const auto change = [&](std::string_view current) -> std::optional<std::string_view> {
    outcome.cost.bytes_read += current.size();
    replacing = true;
    if (current.size() == job.base_size && Fingerprint(current) == job.base_fingerprint) {
      return std::string_view(*job.content);
    }
    bool storable = true;
    replayed = ReplayWrites(current, job.writes, *job.content, storable, outcome.cost);
    replacing = replayed.has_value();
    return replayed ? std::optional<std::string_view>(*replayed) : std::nullopt;
  };
  outcome.result = SaveWithUserCopy(job.path, change, job.wait, job.before_rename,
                                    outcome.user_file, unchanged ? &*unchanged : nullptr);
  if (outcome.result.saved() && replacing) ++outcome.cost.replacements;
  outcome.job = std::move(job);
  return outcome;
}

SaveQueue::~SaveQueue() { RunInBackground(false); }

void SaveQueue::RunInBackground(bool background) {
  std::unique_lock lock(mutex_);
  if (background == background_) return;
  background_ = background;
  if (background) {
    // Otherwise the thread starts with the first save.
    if (!vouch_requests_.empty()) StartThread();
    return;
  }
  vouch_requests_.clear();
  draining_ = true;
  wake_.notify_all();
  idle_.wait(lock, [&] { return waiting_.empty() && !running_; });
  draining_ = false;
  if (!thread_.joinable()) return;
  stopping_ = true;
  wake_.notify_all();
  lock.unlock();
  thread_.join();
  lock.lock();
  stopping_ = false;
}

void SaveQueue::Rebase(SaveJob& job, const Landed& landed) {
  if (job.base_size != landed.base_size || job.base_fingerprint != landed.base_fingerprint) {
    return;
  }
  job.base_size = landed.after.first;
  job.base_fingerprint = landed.after.second;
  // What a save just wrote has a stamp of this moment, which vouches for
  // nothing: the file is read and compared.
  job.base_stamp.reset();
  std::erase_if(job.writes,
                [&](const ItemWrite& write) { return write.generation <= landed.generation; });
}

const std::string& SaveQueue::SavedAt(const std::string& path) const {
  const auto copy = copies_.find(path);
  return copy == copies_.end() ? path : copy->second;
}

void SaveQueue::Submit(SaveJob job) {
  std::unique_lock lock(mutex_);
  job.generation = ++next_generation_;
  job.path = SavedAt(job.path);
  for (ItemWrite& write : job.writes) {
    if (write.generation == 0) write.generation = job.generation;
  }
  if (!background_) {
    lock.unlock();
    SaveOutcome outcome = RunSave(std::move(job));
    lock.lock();
    outcomes_.push_back(std::move(outcome));
    return;
  }
  if (const auto landed = landed_.find(job.path); landed != landed_.end()) {
    Rebase(job, landed->second);
  }
  // The waiting save of the file is part of this one.
  const auto same_file = std::find_if(waiting_.begin(), waiting_.end(),
                                      [&](const SaveJob& other) { return other.path == job.path; });
  if (same_file != waiting_.end()) {
    // A click's failure is told at once even where a size change's save
    // came after it.
    job.tells_failures = job.tells_failures || same_file->tells_failures;
    *same_file = std::move(job);
  } else {
    waiting_.push_back(std::move(job));
  }
  StartThread();
}

void SaveQueue::StartThread() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  wake_.notify_all();
}

void SaveQueue::AskToVouch(VouchRequest request) {
  std::lock_guard lock(mutex_);
  std::erase_if(vouch_requests_,
                [&](const VouchRequest& other) { return other.path == request.path; });
  vouch_requests_.push_back(std::move(request));
  if (background_) StartThread();
}

bool SaveQueue::Vouches(const std::string& path, const FileStamp& stamp) const {
  std::lock_guard lock(mutex_);
  const auto vouched = vouched_.find(path);
  return vouched != vouched_.end() && vouched->second == stamp;
}

bool SaveQueue::VouchDue(std::unique_lock<std::mutex>& lock,
                         std::chrono::steady_clock::time_point& due) {
  const std::int64_t now = StampClockNow();
  const auto request = std::min_element(vouch_requests_.begin(), vouch_requests_.end(),
                                        [](const VouchRequest& a, const VouchRequest& b) {
                                          return VouchesFrom(a.stamp) < VouchesFrom(b.stamp);
                                        });
  if (request == vouch_requests_.end()) return false;
  if (VouchesFrom(request->stamp) > now) {
    due = std::min(due, std::chrono::steady_clock::now() +
                            std::chrono::nanoseconds(VouchesFrom(request->stamp) - now));
    return false;
  }
  const VouchRequest asked = std::move(*request);
  vouch_requests_.erase(request);
  lock.unlock();
  const std::int64_t read_at = StampClockNow();
  FileStamp stamp;
  FingerprintOfPieces fingerprint(asked.stamp.size);
  const std::optional<std::uint64_t> length = ReadRegularFileInPieces(
      asked.path.c_str(), [&](std::string_view piece) { fingerprint.Add(piece); }, &stamp);
  const bool same = length && *length == asked.stamp.size && stamp == asked.stamp &&
                    StampVouches(stamp, read_at) && fingerprint.Finish() == asked.fingerprint;
  lock.lock();
  if (same) vouched_[asked.path] = stamp;
  return true;
}

std::optional<UnlandedSave> SaveQueue::Unlanded(const std::string& file,
                                                std::vector<SaveOutcome>& ended) {
  std::lock_guard lock(mutex_);
  ended = std::exchange(outcomes_, {});
  const std::string& path = SavedAt(file);
  const SaveJob* newest = nullptr;
  for (const SaveJob& job : waiting_) {
    if (job.path == path) newest = &job;
  }
  if (newest == nullptr && running_ && running_->path == path) newest = &*running_;
  if (newest == nullptr) return std::nullopt;
  return UnlandedSave{newest->content, newest->base_size, newest->base_fingerprint,
                      newest->base_stamp, newest->writes};
}

bool SaveQueue::Busy() const {
  std::lock_guard lock(mutex_);
  return running_.has_value() || !waiting_.empty();
}

std::vector<SaveOutcome> SaveQueue::TakeOutcomes() {
  std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

std::deque<SaveJob>::iterator SaveQueue::NextDue(std::chrono::steady_clock::time_point& due) {
  const auto now = std::chrono::steady_clock::now();
  due = std::chrono::steady_clock::time_point::max();
  for (auto job = waiting_.begin(); job != waiting_.end(); ++job) {
    const auto last = last_started_.find(job->path);
    const auto ready = draining_ || last == last_started_.end() ? now : last->second + kSaveSpacing;
    if (ready <= now) return job;
    due = std::min(due, ready);
  }
  return waiting_.end();
}

void SaveQueue::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (waiting_.empty()) {
      if (stopping_) return;
      auto due = std::chrono::steady_clock::time_point::max();
      if (VouchDue(lock, due)) continue;
      if (due == std::chrono::steady_clock::time_point::max()) {
        wake_.wait(lock);
      } else {
        wake_.wait_until(lock, due);
      }
      continue;
    }
    std::chrono::steady_clock::time_point due;
    const auto next = NextDue(due);
    if (next == waiting_.end()) {
      // Woken early by a new save, a drain or a stop: looked at again.
      wake_.wait_until(lock, due);
      continue;
    }
    running_ = std::move(*next);
    waiting_.erase(next);
    last_started_[running_->path] = std::chrono::steady_clock::now();
    // The running save keeps its content for a handler that continues from
    // it; the save itself reads it from a job of its own.
    SaveJob job = *running_;
    lock.unlock();
    SaveOutcome outcome = RunSave(std::move(job));
    // What this save gave the file, for a save that continued from it. One
    // that replayed its writes over another process's change left other
    // bytes: a save continuing from its content finds them so, and replays
    // its own writes in turn.
    std::optional<Landed> landed;
    if (outcome.result.saved()) {
      landed = Landed{outcome.job.generation,
                      outcome.job.base_size,
                      outcome.job.base_fingerprint,
                      {outcome.job.content->size(), Fingerprint(*outcome.job.content)}};
    }
    lock.lock();
    if (landed) {
      // A save that made the user's copy of a file the user may not write
      // leaves the file as it was: the saves waiting for it go to the copy,
      // which holds what this one gave it.
      const std::string& path = outcome.user_file ? *outcome.user_file : outcome.job.path;
      if (outcome.user_file) copies_[outcome.job.path] = *outcome.user_file;
      landed_[path] = *landed;
      for (SaveJob& waiting : waiting_) {
        if (waiting.path == outcome.job.path) waiting.path = path;
        if (waiting.path == path) Rebase(waiting, *landed);
      }
    }
    running_.reset();
    outcomes_.push_back(std::move(outcome));
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace runtime
