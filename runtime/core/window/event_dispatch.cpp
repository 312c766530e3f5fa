#include "runtime/core/window/event_dispatch.h"

#include <utility>

#include "runtime/core/settings/save_failure_text.h"

namespace runtime {
namespace {

// How often a save another program's hold kept is tried again.
constexpr int kSaveRetryMilliseconds = 250;
// How soon the window hears how a save under way ended.
constexpr int kSaveEndedMilliseconds = 20;

}  // namespace

EventDispatch::EventDispatch(const WindowLayout& layout, SettingsSession& settings,
                             std::function<OuterSize()> shown_size)
    : settings_(settings),
      shown_size_(std::move(shown_size)),
      window_unit_(layout.units.front().unit),
      save_failure_texts_(layout.units.front().save_failure_texts) {
  for (const UnitRecord& record : layout.units) {
    for (const EventBinding& binding : record.events) {
      handlers_.emplace(std::pair{record.unit, binding.event_index}, binding.handler);
    }
  }
}

void EventDispatch::Start() {
  settings_.ForgetKnownValues();
  last_reported_size_ = shown_size_();
  queue_.emplace_back(window_unit_, kEventCreated);
}

// A click's handler tells the user when its save did not land; a size
// change's stays silent (no message box in the middle of a drag), and the
// next click that saves tells it.
void EventDispatch::Run(Handler handler, bool tells_failures) {
  const SettingsFolderPerHandler settings_folder;
  if (settings_unread_) RetryUnreadSettings();
  // Only the start waits for a held file; the running window never does.
  settings_.Open(created_handled_ ? HeldFileWait::kNoWait : HeldFileWait::kWait, tells_failures);
  handler();
  settings_.Close(!settings_unread_);
  // Told before a reload, which opens a session of its own.
  const std::optional<SettingsSession::SaveFailure> failure = settings_.TakeFailureToTell();
  // Another program changed what this one had read or written: the window
  // shows its values wherever the user has changed nothing since.
  if (settings_.TakeChangedElsewhere() && created_handled_ && !settings_unread_) Reload();
  if (failure) TellFailure(*failure);
  WatchSaves();
}

// A save under way is looked at again shortly, and one another program's
// hold kept is tried again now and then; nothing runs once every save has
// ended.
void EventDispatch::WatchSaves() {
  if (settings_.SavesUnderWay()) {
    Host().StartSaveRetryTimer(kSaveEndedMilliseconds);
  } else if (settings_.PendingWaitsForHolder()) {
    Host().StartSaveRetryTimer(kSaveRetryMilliseconds);
  }
}

void EventDispatch::TellFailure(const SettingsSession::SaveFailure& failure) {
  if (!notices_.ShouldTell(failure)) return;
  const SaveFailureText text = DescribeSaveFailure(failure, save_failure_texts_);
  const bool was_telling = std::exchange(telling_, true);
  Host().ShowSaveFailure(text.title, text.message);
  telling_ = was_telling;
}

// The settings file was there at the start but could not be read (another program
// held it): nothing is saved over it until it reads. Each time a handler
// would save, it is tried again; once it reads, its values are loaded into
// the window as a start loads them, before that handler saves.
void EventDispatch::RetryUnreadSettings() {
  Reload();
  settings_unread_ = settings_.FoundUnreadableFile();
}

void EventDispatch::Reload() {
  Handler load = FindHandler(window_unit_, kEventCreated);
  if (load_observer_) load_observer_(true, true, false);
  settings_.Open(HeldFileWait::kNoWait);
  if (load != nullptr) load();
  settings_.Close();
  settings_.TakeChangedElsewhere();
  if (load_observer_) load_observer_(false, true, !settings_.FoundUnreadableFile());
}

void EventDispatch::RetryPendingSave() {
  // The exit's own tries have begun (its question may run a loop of its
  // own, where a timer still fires): they are the last.
  if (exit_save_done_) return;
  // A handler (or a message box) is running: it looks again when it ends.
  if (dispatching_ || telling_) return;
  settings_.TakeEndedSaves();
  const std::optional<SettingsSession::SaveFailure> failure = settings_.TakeFailureToTell();
  if (!settings_.SavesUnderWay() && settings_.PendingWaitsForHolder()) {
    settings_.RetryPendingSave(HeldFileWait::kNoWait);
  }
  if (failure) TellFailure(*failure);
  WatchSaves();
}

// Another program still holding the file after the wait: the user decides
// whether to wait for it once more, or to leave without the change.
void EventDispatch::SaveBeforeExit() {
  if (std::exchange(exit_save_done_, true)) return;
  // The saves under way end first; what failed among them is kept, and
  // tried once more below.
  settings_.SaveInBackground(false);
  if (!settings_.HasPendingSave()) {
    if (const auto& lost = settings_.LostSave()) {
      const SaveFailureText text =
          DescribeSaveFailure(*lost, save_failure_texts_, FailureMoment::kAtExit);
      Host().ShowSaveFailure(text.title, text.message);
    }
    return;
  }
  const std::string path = settings_.PendingPath();
  // Another program still holding the file: the user decides whether to
  // wait for it once more, or to leave without the change. Whatever else
  // kept it from the file (a full disk), the user hears of a change that is
  // lost.
  while (!settings_.RetryPendingSave(HeldFileWait::kWait)) {
    const SaveResult result = settings_.PendingResult();
    if (result.problem == SaveProblem::kHeld) {
      const RetryQuestion question = AskAboutHeldFile(path, save_failure_texts_);
      if (Host().AskToRetry(question.title, question.message, question.retry, question.cancel)) {
        continue;
      }
    }
    const SaveFailureText text =
        DescribeSaveFailure({path, result}, save_failure_texts_, FailureMoment::kAtExit);
    Host().ShowSaveFailure(text.title, text.message);
    settings_.ForgetPendingSaves();
    return;
  }
}

Handler EventDispatch::FindHandler(UnitId unit, int event_index) const {
  auto found = handlers_.find({unit, event_index});
  return found == handlers_.end() ? nullptr : found->second;
}

void EventDispatch::RaiseEvent(UnitId unit, int event_index) {
  queue_.emplace_back(unit, event_index);
  DeliverPendingEvents();
}

void EventDispatch::RaiseSizeChanged() {
  size_change_pending_ = true;
  DeliverPendingEvents();
}

void EventDispatch::SizeWritten(PropertyId side, SizeOutcome outcome) {
  if (!created_handled_) {
    (side == kPropertyWidth ? start_width_ : start_height_) = outcome;
    // Whether the screen's cut is heard is decided once the created
    // handler has given both sides.
    if (outcome == SizeOutcome::kLimitedByScreen) return;
  }
  if (outcome == SizeOutcome::kTaken) return;
  size_report_forced_ = true;
  RaiseSizeChanged();
}

// The program gave the window both sides of its size at start (the stored
// size, brought back), and the window has them but for what its screen cut
// off. Hearing that cut, the program would store it as if the user had
// chosen it, and the size chosen on a larger screen would be lost to the
// next start there. So the first showing goes unreported: the program keeps
// the size it gave, and hears the next real change (a drag, maximising, a
// size it gives), measured from the size the window has now.
bool EventDispatch::StartSizeOnlyLimitedByScreen() const {
  const auto given = [](std::optional<SizeOutcome> outcome) {
    return outcome.has_value() && *outcome != SizeOutcome::kNotTaken;
  };
  return given(start_width_) && given(start_height_) &&
         (start_width_ == SizeOutcome::kLimitedByScreen ||
          start_height_ == SizeOutcome::kLimitedByScreen);
}

void EventDispatch::DeliverPendingEvents() {
  if (dispatching_) return;
  dispatching_ = true;
  for (;;) {
    if (!queue_.empty()) {
      auto [unit, event_index] = queue_.front();
      queue_.pop_front();
      const bool is_created = unit == window_unit_ && event_index == kEventCreated;
      if (Handler handler = FindHandler(unit, event_index)) {
        if (is_created && load_observer_) load_observer_(true, false, false);
        Run(handler, !is_created);
        if (is_created && load_observer_) {
          load_observer_(false, false, !settings_.FoundUnreadableFile());
        }
        // A handler may have resized the window; that is checked below.
        size_change_pending_ = true;
      }
      if (is_created) {
        created_handled_ = true;
        // The window's first showing is its first size change: the program
        // hears the size it starts with once its settings are loaded, so
        // the size boxes never stay empty for a save to store. Not where
        // the settings were there but could not be read: that save would
        // store the layout's values over them. Nor where the only change
        // is the screen's cut of the size they hold.
        settings_unread_ = settings_.FoundUnreadableFile();
        if (StartSizeOnlyLimitedByScreen()) {
          last_reported_size_ = shown_size_();
          size_report_forced_ = false;
          size_change_pending_ = false;
        } else if (!settings_unread_) {
          size_report_forced_ = true;
          size_change_pending_ = true;
        }
      }
      continue;
    }
    if (size_change_pending_ && created_handled_) {
      size_change_pending_ = false;
      const OuterSize size = shown_size_();
      const bool forced = std::exchange(size_report_forced_, false);
      if (size == last_reported_size_ && !forced) continue;
      last_reported_size_ = size;
      if (!forced && size_observer_) size_observer_();
      if (Handler handler = FindHandler(window_unit_, kEventSizeChanged)) {
        Run(handler, false);
        size_change_pending_ = true;
      }
      continue;
    }
    break;
  }
  dispatching_ = false;
}

}  // namespace runtime
