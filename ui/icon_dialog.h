// What the icon dialog's file name reads while no file has been chosen: the
// layout starts it so, and the browse command takes it to mean no choice.
#pragma once

namespace ui {

inline constexpr char kNoIconChosen[] = "*.ico";

}  // namespace ui
