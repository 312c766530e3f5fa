// The layouts the program hands over, and the window built from one: loading
// it, running its events until it is closed, ending the program.
#include <cstdlib>
#include <vector>

#include "runtime/core/settings/settings_session.h"
#include "runtime/core/window/event_dispatch.h"
#include "runtime/core/window/layout.h"
#include "runtime/core/window/unit_texts.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

// A local static is built on the first call, so a layout can register itself during static
// initialisation in whatever order the source files are initialised.
std::vector<const WindowLayout*>& RegisteredLayouts() {
  static std::vector<const WindowLayout*> layouts;
  return layouts;
}

const WindowLayout* loaded_layout = nullptr;

}  // namespace

const WindowLayout* LoadedLayout() { return loaded_layout; }

// Keeps the address only, so the layout must outlive its use here. Registering a window id again
// drops the earlier pointer first, so the lookup finds the latest layout.
void RegisterLayout(const WindowLayout& layout) {
  std::vector<const WindowLayout*>& layouts = RegisteredLayouts();
  std::erase_if(layouts, [&](const WindowLayout* known) { return known->window == layout.window; });
  layouts.push_back(&layout);
}

const WindowLayout* FindRegisteredLayout(WindowId window) {
  for (const WindowLayout* layout : RegisteredLayouts()) {
    if (layout->window == window) return layout;
  }
  return nullptr;
}

// An unknown id or a layout without units is refused before anything changes, so the window loaded
// earlier stays as it was. Events are bound last, once the texts are reset and the window is
// built.
bool LoadWindow(WindowId window) {
  const WindowLayout* layout = FindRegisteredLayout(window);
  if (layout == nullptr || layout->units.empty()) return false;
  loaded_layout = layout;
  ResetUnitTexts(*layout);
  ResetSizeReports();
  Host().Build(*layout);
  SetHandlerScope({OpenSettingsSession, CloseSettingsSession, HandlerFoundUnreadableFile});
  BindEvents(*layout);
  return true;
}

void RunEventLoop() { Host().RunEventLoop(); }

void ExitProgram(int exit_code) { std::exit(exit_code); }

}  // namespace runtime
