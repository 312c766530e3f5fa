#include "ui/main_window_layout.h"

#include "app/event_table.h"
#include "ui/units.h"

namespace ui {
namespace {

using runtime::UnitClass;
using runtime::UnitRecord;

constexpr std::uint32_t kControl = runtime::kFlagShown | runtime::kFlagTabStop;
constexpr std::uint32_t kShownOnly = runtime::kFlagShown;

// Names and captions are GBK bytes; the Chinese text is beside each one.
const UnitRecord* Records() {
  static const UnitRecord records[] = {
      {UnitClass::kWindow,
       kMainWindow,
       "",
       {50, 50, 262, 239},
       kShownOnly,
       app::kMainWindowEvents,
       "Tavrelle",
       nullptr},
      // 按钮8, "设置"
      {UnitClass::kButton,
       kButton8Set,
       "\xb0\xb4\xc5\xa5\x38",
       {101, 141, 56, 24},
       kControl,
       app::kButton8SetEvents,
       "\xc9\xe8\xd6\xc3",
       nullptr,
       "\xc9\xe8\xd6\xc3",  // 设置
       0},
      // 按钮7
      {UnitClass::kButton,
       kButton7ApplyHeight,
       "\xb0\xb4\xc5\xa5\x37",
       {197, 103, 16, 16},
       kControl,
       app::kButton7ApplyHeightEvents,
       "=",
       nullptr,
       "\xd3\xa6\xd3\xc3\xb8\xdf\xb6\xc8",  // 应用高度
       0},
      // 按钮6
      {UnitClass::kButton,
       kButton6ApplyWidth,
       "\xb0\xb4\xc5\xa5\x36",
       {197, 80, 16, 16},
       kControl,
       app::kButton6ApplyWidthEvents,
       "=",
       nullptr,
       "\xd3\xa6\xd3\xc3\xbf\xed\xb6\xc8",  // 应用宽度
       0},
      // 编辑框4
      {UnitClass::kEditBox,
       kEditBox4Height,
       "\xb1\xe0\xbc\xad\xbf\xf2\x34",
       {68, 103, 89, 16},
       kControl,
       {},
       "",
       nullptr,
       "\xb8\xdf\xb6\xc8",  // 高度
       ui::kLabel4Height},
      // 编辑框3
      {UnitClass::kEditBox,
       kEditBox3Width,
       "\xb1\xe0\xbc\xad\xbf\xf2\x33",
       {69, 81, 89, 16},
       kControl,
       {},
       "",
       nullptr,
       "\xbf\xed\xb6\xc8",  // 宽度
       ui::kLabel3Width},
      // 标签4, "高度："
      {UnitClass::kLabel,
       kLabel4Height,
       "\xb1\xea\xc7\xa9\x34",
       {33, 103, 40, 16},
       kShownOnly,
       {},
       "\xb8\xdf\xb6\xc8\xa3\xba",
       nullptr},
      // 标签3, "宽度："
      {UnitClass::kLabel,
       kLabel3Width,
       "\xb1\xea\xc7\xa9\x33",
       {32, 82, 40, 16},
       kShownOnly,
       {},
       "\xbf\xed\xb6\xc8\xa3\xba",
       nullptr},
      // 通用对话框1: initial file name and filter, never drawn
      {UnitClass::kCommonDialog,
       kDialog1OpenIcon,
       "\xcd\xa8\xd3\xc3\xb6\xd4\xbb\xb0\xbf\xf2\x31",
       {248, 40, 26, 26},
       0,
       {},
       "*.ico",
       "*.ico"},
      // 按钮1, "查找"
      {UnitClass::kButton,
       kButton1Browse,
       "\xb0\xb4\xc5\xa5\x31",
       {181, 60, 32, 16},
       kControl,
       app::kButton1BrowseEvents,
       "\xb2\xe9\xd5\xd2",
       nullptr,
       "\xb2\xe9\xd5\xd2\xcd\xbc\xb1\xea",  // 查找图标
       0},
      // 编辑框2
      {UnitClass::kEditBox,
       kEditBox2IconPath,
       "\xb1\xe0\xbc\xad\xbf\xf2\x32",
       {69, 60, 108, 16},
       kControl,
       {},
       "",
       nullptr,
       "\xcd\xbc\xb1\xea",  // 图标
       ui::kLabel2Icon},
      // 编辑框1
      {UnitClass::kEditBox,
       kEditBox1Title,
       "\xb1\xe0\xbc\xad\xbf\xf2\x31",
       {69, 39, 144, 16},
       kControl,
       {},
       "",
       nullptr,
       "\xb1\xea\xcc\xe2",  // 标题
       ui::kLabel1Title},
      // 标签2, "图标："
      {UnitClass::kLabel,
       kLabel2Icon,
       "\xb1\xea\xc7\xa9\x32",
       {32, 61, 40, 16},
       kShownOnly,
       {},
       "\xcd\xbc\xb1\xea\xa3\xba",
       nullptr},
      // 标签1, "标题："
      {UnitClass::kLabel,
       kLabel1Title,
       "\xb1\xea\xc7\xa9\x31",
       {32, 40, 40, 16},
       kShownOnly,
       {},
       "\xb1\xea\xcc\xe2\xa3\xba",
       nullptr},
      // 按钮4
      {UnitClass::kButton,
       kButton4HeightPlus,
       "\xb0\xb4\xc5\xa5\x34",
       {164, 103, 16, 16},
       kControl,
       app::kButton4HeightPlusEvents,
       "+",
       nullptr,
       "\xb8\xdf\xb6\xc8\xbc\xd3\xd2\xbb",  // 高度加一
       0},
      // 按钮5
      {UnitClass::kButton,
       kButton5HeightMinus,
       "\xb0\xb4\xc5\xa5\x35",
       {180, 103, 16, 16},
       kControl,
       app::kButton5HeightMinusEvents,
       "-",
       nullptr,
       "\xb8\xdf\xb6\xc8\xbc\xf5\xd2\xbb",  // 高度减一
       0},
      // 按钮3
      {UnitClass::kButton,
       kButton3WidthMinus,
       "\xb0\xb4\xc5\xa5\x33",
       {180, 81, 16, 16},
       kControl,
       app::kButton3WidthMinusEvents,
       "-",
       nullptr,
       "\xbf\xed\xb6\xc8\xbc\xf5\xd2\xbb",  // 宽度减一
       0},
      // 按钮2
      {UnitClass::kButton,
       kButton2WidthPlus,
       "\xb0\xb4\xc5\xa5\x32",
       {164, 81, 16, 16},
       kControl,
       app::kButton2WidthPlusEvents,
       "+",
       nullptr,
       "\xbf\xed\xb6\xc8\xbc\xd3\xd2\xbb",  // 宽度加一
       0},
  };
  static_assert(std::size(records) == 18);
  return records;
}

}  // namespace

const runtime::WindowLayout& MainWindowLayout() {
  static const runtime::WindowLayout layout{kMainWindowId, {Records(), 18}};
  return layout;
}

}  // namespace ui
