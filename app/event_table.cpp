/*
 * Ties the main window's events and the eight buttons' clicks to the functions that answer them,
 * and hands the result out as one shared table. The binding arrays have static storage, so they
 * outlast whatever keeps a reference to them. The work itself is done in the settings and commands
 * namespaces.
 */
#include "app/event_table.h"

#include "commands/size_commands.h"
#include "commands/title_icon_commands.h"
#include "settings/settings_load_save.h"

namespace app {
namespace {

using runtime::EventBinding;
using runtime::kEventClicked;
using runtime::kEventCreated;
using runtime::kEventSizeChanged;

const EventBinding main_window[] = {{kEventCreated, settings::LoadSettings},
                                    {kEventSizeChanged, settings::SaveOnResize}};
const EventBinding button1[] = {{kEventClicked, commands::BrowseIcon}};
// The plus and minus handlers change the number in the box by one, then send it to the window: a
// width box at 300 goes to 301.
const EventBinding button2[] = {{kEventClicked, commands::IncreaseWidth}};
const EventBinding button3[] = {{kEventClicked, commands::DecreaseWidth}};
const EventBinding button4[] = {{kEventClicked, commands::IncreaseHeight}};
const EventBinding button5[] = {{kEventClicked, commands::DecreaseHeight}};
// The apply handlers leave the box as it is and only pass its number on.
const EventBinding button6[] = {{kEventClicked, commands::ApplyWidth}};
const EventBinding button7[] = {{kEventClicked, commands::ApplyHeight}};
const EventBinding button8[] = {{kEventClicked, commands::ApplyAndSave}};

}  // namespace

const ui::MainWindowEvents& MainWindowEventTable() {
  // Built on the first call and shared by later ones. Designated initializers must follow the
  // order in which the struct declares its members.
  static const ui::MainWindowEvents table{.window = main_window,
                                          .button1_browse = button1,
                                          .button2_width_plus = button2,
                                          .button3_width_minus = button3,
                                          .button4_height_plus = button4,
                                          .button5_height_minus = button5,
                                          .button6_apply_width = button6,
                                          .button7_apply_height = button7,
                                          .button8_set = button8};
  return table;
}

}  // namespace app
