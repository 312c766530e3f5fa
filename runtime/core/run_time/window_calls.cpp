// The contract's calls on the window, and what a backend reports of it,
// passed to the loaded window. Before a window is loaded there is nothing
// to read, write or report.
#include <cstdlib>
#include <vector>

#include "runtime/core/run_time/run_time.h"
#include "runtime/core/window/long_paste.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

// Null unless the loaded window is the one named, so a read for any other window gives an empty
// result and a write does nothing.
WindowModel* Window(WindowId window) {
  WindowModel* loaded = LoadedWindow();
  return loaded != nullptr && loaded->layout().window == window ? loaded : nullptr;
}

const WindowLayout* FindRegisteredLayout(WindowId window) {
  for (const WindowLayout* layout : TheRunTime().layouts) {
    if (layout->window == window) return layout;
  }
  return nullptr;
}

}  // namespace

void RegisterLayout(const WindowLayout& layout) {
  std::vector<const WindowLayout*>& layouts = TheRunTime().layouts;
  // A later layout for the same window replaces the earlier one. Only its address is kept, so the
  // layout must outlive its place in the list.
  std::erase_if(layouts, [&](const WindowLayout* known) { return known->window == layout.window; });
  layouts.push_back(&layout);
}

bool LoadWindow(WindowId window) {
  const WindowLayout* layout = FindRegisteredLayout(window);
  // Returning before the emplace leaves a window loaded earlier as it was.
  if (layout == nullptr || layout->units.empty()) return false;
  RunTime& run_time = TheRunTime();
  // This destroys a window loaded before, so a pointer from LoadedWindow must not be kept across a
  // load. The new model stands in its place before Show runs, so a report made during Show already
  // finds it.
  run_time.window.emplace(*layout, run_time.settings);
  run_time.window->Show();
  return true;
}

void RunEventLoop() {
  // Once the window runs, it never waits for a save to reach the disk.
  TheRunTime().settings.SaveInBackground(true);
  Host().RunEventLoop();
  EventLoopEnding();
}

void EventLoopEnding() {
  // What another program's hold kept from the file is given one more,
  // patient, try before the program ends.
  if (WindowModel* model = LoadedWindow()) model->SaveBeforeExit();
  // Switched off only after the last try above; with no window loaded this is all that happens.
  TheRunTime().settings.SaveInBackground(false);
}

// std::exit destroys the static RunTime, its window and settings session included, but not the
// local objects of callers still on the stack.
void ExitProgram(int exit_code) { std::exit(exit_code); }

// The unnamed last argument has no effect on what is read.
ReadResult ReadProperty(WindowId window, UnitId unit, PropertyId property, std::int32_t) {
  WindowModel* model = Window(window);
  return model != nullptr ? model->ReadProperty(unit, property) : ReadResult{};
}

void WriteProperty(WindowId window, UnitId unit, PropertyId property, std::int32_t,
                   PropertyValue value) {
  if (WindowModel* model = Window(window)) model->WriteProperty(unit, property, value);
}

void OpenDialog(WindowId window, UnitId dialog) {
  if (WindowModel* model = Window(window)) model->OpenDialog(dialog);
}

// A backend's report names a unit but no window, so this and the reports below go to whichever
// window is loaded and are dropped when there is none.
void ButtonClicked(UnitId button) {
  if (WindowModel* model = LoadedWindow()) model->events().RaiseEvent(button, kEventClicked);
}

bool EnterPressed(UnitId focused, bool repeated) {
  WindowModel* model = LoadedWindow();
  // False also when no window is loaded.
  return model != nullptr && model->EnterPressed(focused, repeated);
}

void DeliverPendingEvents() {
  if (WindowModel* model = LoadedWindow()) model->events().DeliverPendingEvents();
}

void TextEdited(UnitId box) {
  if (WindowModel* model = LoadedWindow()) model->TextEdited(box);
}

void BoxSelectionChanged(UnitId box, BoxSelection selection) {
  if (WindowModel* model = LoadedWindow()) model->texts().Selected(box, selection);
}

std::size_t KeepShownOfBoxText(UnitId box, std::u16string_view text) {
  WindowModel* model = LoadedWindow();
  // With no model to keep anything for the box, the count comes from the text alone.
  return model != nullptr ? model->KeepShownOfBoxText(box, text) : ShownOfText(text);
}

std::u16string LongPaste(UnitId box, std::u16string_view before, std::u16string_view pasted,
                         std::u16string_view after) {
  WindowModel* model = LoadedWindow();
  // An empty result here means no window is loaded, and the pasted text is not looked at.
  if (model == nullptr) return {};
  return model->texts().LongPaste(box, before, pasted, after);
}

void SizeStepped() {
  if (WindowModel* model = LoadedWindow()) model->SizeStepped();
}

void FrameChanged() {
  if (WindowModel* model = LoadedWindow()) model->FrameChanged();
}

void WindowStateChanged(bool sized_by_system) {
  if (WindowModel* model = LoadedWindow()) model->WindowStateChanged(sized_by_system);
}

void SizeSettled() {
  if (WindowModel* model = LoadedWindow()) model->SizeSettled();
}

void SizeReportDue() {
  if (WindowModel* model = LoadedWindow()) model->SizeReportDue();
}

void SaveRetryDue() {
  if (WindowModel* model = LoadedWindow()) model->SaveRetryDue();
}

void WindowClosing() {
  if (WindowModel* model = LoadedWindow()) model->WindowClosing();
}

}  // namespace runtime
