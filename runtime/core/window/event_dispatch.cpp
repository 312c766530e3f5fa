#include "runtime/core/window/event_dispatch.h"

#include <deque>
#include <map>
#include <utility>

#include "runtime/window_host.h"

namespace runtime {
namespace {

struct DispatchState {
  std::map<std::pair<UnitId, int>, Handler> handlers;
  UnitId window_unit = 0;
  std::deque<std::pair<UnitId, int>> queue;
  bool dispatching = false;
  bool created_handled = false;
  bool size_change_pending = false;
  bool size_report_forced = false;
  OuterSize last_reported_size;
};

DispatchState& State() {
  static DispatchState state;
  return state;
}

HandlerScope& Scope() {
  static HandlerScope scope;
  return scope;
}

void Run(Handler handler) {
  const HandlerScope scope = Scope();
  if (scope.begins != nullptr) scope.begins();
  handler();
  if (scope.ends != nullptr) scope.ends();
}

Handler FindHandler(UnitId unit, int event_index) {
  auto& handlers = State().handlers;
  auto found = handlers.find({unit, event_index});
  return found == handlers.end() ? nullptr : found->second;
}

}  // namespace

void SetHandlerScope(HandlerScope scope) { Scope() = scope; }

void BindEvents(const WindowLayout& layout) {
  DispatchState& state = State();
  state = DispatchState{};
  state.window_unit = layout.units.front().unit;
  for (const UnitRecord& record : layout.units) {
    for (const EventBinding& binding : record.events) {
      state.handlers.emplace(std::pair{record.unit, binding.event_index}, binding.handler);
    }
  }
  state.last_reported_size = Host().Size();
  state.queue.emplace_back(state.window_unit, kEventCreated);
}

void RaiseEvent(UnitId unit, int event_index) {
  State().queue.emplace_back(unit, event_index);
  DeliverPendingEvents();
}

void RaiseSizeChanged() {
  State().size_change_pending = true;
  DeliverPendingEvents();
}

void RaiseSizeNotTaken() {
  State().size_report_forced = true;
  RaiseSizeChanged();
}

void DeliverPendingEvents() {
  DispatchState& state = State();
  if (state.dispatching) return;
  state.dispatching = true;
  for (;;) {
    if (!state.queue.empty()) {
      auto [unit, event_index] = state.queue.front();
      state.queue.pop_front();
      const bool is_created = unit == state.window_unit && event_index == kEventCreated;
      if (Handler handler = FindHandler(unit, event_index)) {
        Run(handler);
        // A handler may have resized the window; that is checked below.
        state.size_change_pending = true;
      }
      if (is_created) {
        state.created_handled = true;
        // The window's first showing is its first size change: the program
        // hears the size it starts with once its settings are loaded, so
        // the size boxes never stay empty for a save to store. Not where
        // the settings were there but could not be read: that save would
        // store the layout's values over them.
        const HandlerScope scope = Scope();
        if (scope.found_unreadable_file == nullptr || !scope.found_unreadable_file()) {
          state.size_report_forced = true;
          state.size_change_pending = true;
        }
      }
      continue;
    }
    if (state.size_change_pending && state.created_handled) {
      state.size_change_pending = false;
      const OuterSize size = Host().Size();
      const bool forced = std::exchange(state.size_report_forced, false);
      if (size == state.last_reported_size && !forced) continue;
      state.last_reported_size = size;
      if (Handler handler = FindHandler(state.window_unit, kEventSizeChanged)) {
        Run(handler);
        state.size_change_pending = true;
      }
      continue;
    }
    break;
  }
  state.dispatching = false;
}

void ResetEvents() { State() = DispatchState{}; }

}  // namespace runtime
