// The window the run time has loaded, with everything it keeps about it: the
// texts of its units, its events, its size reports and the settings session
// its handlers work with. It makes every decision; the backend only reports
// what the user did and applies what it is told.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/settings/settings_session.h"
#include "runtime/core/window/event_dispatch.h"
#include "runtime/core/window/unit_texts.h"
#include "runtime/layout.h"
#include "runtime/runtime.h"

namespace runtime {

class WindowModel {
 public:
  WindowModel(const WindowLayout& layout, SettingsSession& settings);
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  // Has the backend build and show the window; its created event waits for
  // the window's first painting.
  void Show();

  ReadResult ReadProperty(UnitId unit, PropertyId property);
  void WriteProperty(UnitId unit, PropertyId property, PropertyValue value);
  void OpenDialog(UnitId dialog);

  // The outer size the program reads: the one the core gave while it is on
  // its way to the window, else the one the window has.
  OuterSize ShownSize();

  // What the backend reports.
  void TextEdited(UnitId box) {
    texts_.UserEdited(box, false);
    texts_.Edited(box);
  }
  std::size_t KeepShownOfBoxText(UnitId box, std::u16string_view text);
  bool EnterPressed(UnitId focused, bool repeated);
  UnitTexts& texts() { return texts_; }
  void SizeStepped();
  void FrameChanged();
  void WindowStateChanged(bool sized_by_system);
  void SizeSettled();
  void SizeReportDue();
  void WindowClosing();
  void SaveRetryDue() { events_.RetryPendingSave(); }
  void SaveBeforeExit() { events_.SaveBeforeExit(); }

  // No event left to deliver, no size report due and no size on its way.
  bool Quiet() { return events_.Idle() && !size_report_pending_ && !SizeAwaited(); }

  // A load of the stored settings runs (the created event's handler, or
  // that handler again once a file that could not be read at the start
  // reads, or once another program has changed the file). A load after the
  // first brings the stored values only into what has not changed since
  // the last load: a box the user changed keeps its text, a window the
  // user resized its size, and no value read from such a box (a caption,
  // an icon's path) reaches anything else. The first load gives the window
  // its stored size unless the user resized it while the load ran (a large
  // file takes a while): the user's size stays, and is saved.
  void LoadBegins(bool again);
  // `loaded`: the file was read (a load that could not read it changes
  // nothing and forgets nothing).
  void LoadEnds(bool loaded);
  // Values of a reload that came from what the user changed: they go
  // nowhere. The run time forgets each as it is released.
  bool Withheld(const void* value) const { return withheld_.contains(value); }
  void Withhold(const void* value) {
    if (value != nullptr) withheld_.insert(value);
  }
  void ValueReleased(const void* value) {
    if (!withheld_.empty()) withheld_.erase(value);
  }

  EventDispatch& events() { return events_; }
  const WindowLayout& layout() const { return layout_; }

 private:
  using Clock = std::chrono::steady_clock;

  const UnitRecord* FindUnit(UnitId unit) const;
  void ReportSizeNow();
  // Gives the window an outer size already limited, and the drag limit.
  void GiveSize(OuterSize size);
  bool SizeAwaited();
  bool SystemSizesWindow();

  const WindowLayout& layout_;
  SettingsSession& settings_;
  UnitTexts texts_;
  EventDispatch events_;
  // A size change waits for the report timer.
  bool size_report_pending_ = false;
  // The outer size the core last gave the window, and when.
  std::optional<OuterSize> given_;
  Clock::time_point given_at_;
  // The outer size the window keeps when the window manager's frame around
  // it changes: the last one given, or the user's since.
  OuterSize kept_;
  // What changed since the last load, by the user or a handler; what a load
  // after the first leaves as it is: an edit box whose text differs from
  // the one it had when the last load ended (by its hash: a caption may be
  // megabytes long), and the window's size once the program heard of a
  // change of it or gave it one.
  bool ChangedSinceLoad(const UnitRecord& record);
  void NoteLoadedTexts();
  bool loading_ = false;
  bool reloading_ = false;
  std::map<UnitId, std::size_t> loaded_texts_;
  std::set<UnitId> changed_at_reload_;
  bool size_changed_since_load_ = false;
  // The sizes the window may have as the first load began, until the load
  // gives it one.
  std::vector<OuterSize> sizes_as_load_began_;
  bool resized_during_load_ = false;
  std::set<const void*> withheld_;
  // Maximised or full screen, and when that last changed.
  bool sized_by_system_ = false;
  std::optional<Clock::time_point> state_changed_at_;
};

}  // namespace runtime
