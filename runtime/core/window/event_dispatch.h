// Event delivery shared by every backend. Backends raise events as they
// happen; the core runs one handler at a time and queues whatever is raised
// while a handler runs (its own property writes, or anything that happens
// inside a modal dialog), delivering it after that handler returns. The
// settings session is open around every handler.
//
// Size changes are special: at most one is pending, it is delivered only when
// the window's size differs from the size last reported, and never before the
// created event's handler has returned, so the window's stored settings are
// loaded before anything can save over them. The window's first showing
// counts as a change, reported right after the created event's handler,
// unless the only change is the screen's cut of the size the program gave.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "runtime/core/settings/settings_session.h"
#include "runtime/core/window/failure_notices.h"
#include "runtime/layout.h"
#include "runtime/window_host.h"

namespace runtime {

// How the window took a width or height the program gave it.
enum class SizeOutcome {
  kTaken,
  // Smaller, only because the work area of its screen is: a larger screen
  // would have given it.
  kLimitedByScreen,
  // Otherwise not as given: no window can have that size.
  kNotTaken,
};

class EventDispatch {
 public:
  // `shown_size`: the window's outer size as the program reads it.
  EventDispatch(const WindowLayout& layout, SettingsSession& settings,
                std::function<OuterSize()> shown_size);

  // The window is built: its size is the one last reported, and its created
  // event waits for the first delivery.
  void Start();
  // Told as each load of the stored settings begins (`again`: not the
  // start's) and ends (`loaded`: having read the file).
  void SetLoadObserver(std::function<void(bool begins, bool again, bool loaded)> observer) {
    load_observer_ = std::move(observer);
  }
  // Told when the program hears of a size change the window made (a drag,
  // the system's), not of the first showing.
  void SetSizeObserver(std::function<void()> observer) { size_observer_ = std::move(observer); }
  void RaiseEvent(UnitId unit, int event_index);
  void RaiseSizeChanged();
  // The program gave the window a width or a height (`side`). A size the
  // window did not take is reported even where it equals the size last
  // reported, so that the program hears the size the window has.
  void SizeWritten(PropertyId side, SizeOutcome outcome);
  // Runs queued events unless a handler is already running.
  void DeliverPendingEvents();
  // Saves another program's hold kept from the settings file: tried again on
  // a timer, without waiting, and once more, waiting a little, at exit,
  // where the user is told if they still cannot be saved.
  void RetryPendingSave();
  void SaveBeforeExit();
  // The created event has been handled, no handler is running (a modal
  // dialog's included) and nothing waits to be delivered.
  bool Idle() const {
    return created_handled_ && !dispatching_ && queue_.empty() && !size_change_pending_;
  }

 private:
  void Run(Handler handler, bool tells_failures);
  void RetryUnreadSettings();
  void WatchSaves();
  void TellFailure(const SettingsSession::SaveFailure& failure);
  // Loads the stored settings again, into what has not changed since.
  void Reload();
  Handler FindHandler(UnitId unit, int event_index) const;
  bool StartSizeOnlyLimitedByScreen() const;

  SettingsSession& settings_;
  std::function<OuterSize()> shown_size_;
  std::function<void(bool begins, bool again, bool loaded)> load_observer_;
  std::function<void()> size_observer_;
  std::map<std::pair<UnitId, int>, Handler> handlers_;
  UnitId window_unit_ = 0;
  const SaveFailureTexts* save_failure_texts_ = nullptr;
  FailureNotices notices_;
  std::deque<std::pair<UnitId, int>> queue_;
  bool dispatching_ = false;
  // A message box about a save is up (its loop may fire a timer).
  bool telling_ = false;
  bool created_handled_ = false;
  // A settings file was there but could not be read, and has not been read
  // since.
  bool settings_unread_ = false;
  bool size_change_pending_ = false;
  // The last try at exit is made once, by whichever end of the event loop
  // comes first.
  bool exit_save_done_ = false;
  bool size_report_forced_ = false;
  OuterSize last_reported_size_;
  // How the sides the created handler gave the window came out.
  std::optional<SizeOutcome> start_width_;
  std::optional<SizeOutcome> start_height_;
};

}  // namespace runtime
