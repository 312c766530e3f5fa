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
const EventBinding button2[] = {{kEventClicked, commands::IncreaseWidth}};
const EventBinding button3[] = {{kEventClicked, commands::DecreaseWidth}};
const EventBinding button4[] = {{kEventClicked, commands::IncreaseHeight}};
const EventBinding button5[] = {{kEventClicked, commands::DecreaseHeight}};
const EventBinding button6[] = {{kEventClicked, commands::ApplyWidth}};
const EventBinding button7[] = {{kEventClicked, commands::ApplyHeight}};
const EventBinding button8[] = {{kEventClicked, commands::ApplyAndSave}};

}  // namespace

const Events kMainWindowEvents = main_window;
const Events kButton1BrowseEvents = button1;
const Events kButton2WidthPlusEvents = button2;
const Events kButton3WidthMinusEvents = button3;
const Events kButton4HeightPlusEvents = button4;
const Events kButton5HeightMinusEvents = button5;
const Events kButton6ApplyWidthEvents = button6;
const Events kButton7ApplyHeightEvents = button7;
const Events kButton8SetEvents = button8;

}  // namespace app
