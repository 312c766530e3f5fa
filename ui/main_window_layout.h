// The main window as stored data, one record per unit in the stored order.
// The records carry the event lists they are given: the layout places each
// list in its unit's record and knows no handler.
#pragma once

#include <array>
#include <span>

#include "runtime/layout.h"

namespace ui {

using Events = std::span<const runtime::EventBinding>;

// The event list of each unit that answers events.
struct MainWindowEvents {
  Events window;
  Events button1_browse;
  Events button2_width_plus;
  Events button3_width_minus;
  Events button4_height_plus;
  Events button5_height_minus;
  Events button6_apply_width;
  Events button7_apply_height;
  Events button8_set;
};

using MainWindowRecords = std::array<runtime::UnitRecord, 18>;

MainWindowRecords MainWindowLayout(const MainWindowEvents& events);

}  // namespace ui
