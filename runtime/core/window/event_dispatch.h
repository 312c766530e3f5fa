// Event delivery shared by every backend. Backends raise events as they
// happen; the core runs one handler at a time and queues whatever is raised
// while a handler runs (its own property writes, or anything that happens
// inside a modal dialog), delivering it after that handler returns.
//
// Size changes are special: at most one is pending, it is delivered only when
// the window's size differs from the size last reported, and never before the
// created event's handler has returned, so the window's stored settings are
// loaded before anything can save over them. The window's first showing
// counts as a change, reported right after the created event's handler.
#pragma once

#include "runtime/core/window/layout.h"

namespace runtime {

// What the run time does around every handler; the settings engine holds
// one snapshot of a settings file per handler.
struct HandlerScope {
  void (*begins)() = nullptr;
  void (*ends)() = nullptr;
  // Whether the handler that just ran found a file there but unreadable.
  bool (*found_unreadable_file)() = nullptr;
};
void SetHandlerScope(HandlerScope scope);

void BindEvents(const WindowLayout& layout);
void RaiseEvent(UnitId unit, int event_index);
void RaiseSizeChanged();
// The window did not take a size the program wrote: the program hears the
// size it has, even if it equals the size last reported.
void RaiseSizeNotTaken();
// Runs queued events unless a handler is already running.
void DeliverPendingEvents();
void ResetEvents();
// Forgets a size report still waiting for its timer (a new window is loaded).
void ResetSizeReports();

}  // namespace runtime
