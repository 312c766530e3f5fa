// Identifiers of the main window and its controls. The layout names each
// control (按钮1 and so on); the constants carry that name and the role.
#pragma once

#include "runtime/runtime.h"

namespace ui {

inline constexpr runtime::WindowId kMainWindowId = 0x52010001;
inline constexpr runtime::UnitId kMainWindow = 0x06010000;

inline constexpr runtime::UnitId kLabel1Title = 0x16010004;
inline constexpr runtime::UnitId kLabel2Icon = 0x16010005;
inline constexpr runtime::UnitId kEditBox1Title = 0x16010006;
inline constexpr runtime::UnitId kEditBox2IconPath = 0x16010007;
inline constexpr runtime::UnitId kButton1Browse = 0x16010008;
inline constexpr runtime::UnitId kDialog1OpenIcon = 0x16010009;
inline constexpr runtime::UnitId kLabel3Width = 0x1601000B;
inline constexpr runtime::UnitId kLabel4Height = 0x1601000C;
inline constexpr runtime::UnitId kEditBox3Width = 0x1601000D;
inline constexpr runtime::UnitId kEditBox4Height = 0x1601000E;
inline constexpr runtime::UnitId kButton2WidthPlus = 0x1601000F;
inline constexpr runtime::UnitId kButton3WidthMinus = 0x16010010;
inline constexpr runtime::UnitId kButton4HeightPlus = 0x16010011;
inline constexpr runtime::UnitId kButton5HeightMinus = 0x16010012;
inline constexpr runtime::UnitId kButton6ApplyWidth = 0x16010019;
inline constexpr runtime::UnitId kButton7ApplyHeight = 0x1601001A;
inline constexpr runtime::UnitId kButton8Set = 0x1601001D;

}  // namespace ui
