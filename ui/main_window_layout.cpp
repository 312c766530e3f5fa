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
      {.unit_class = UnitClass::kWindow,
       .unit = kMainWindow,
       .name = "",
       .rect = {50, 50, 262, 239},
       .flags = kShownOnly,
       .events = app::kMainWindowEvents,
       .caption = "Tavrelle"},
      // 按钮8, "设置"
      {.unit_class = UnitClass::kButton,
       .unit = kButton8Set,
       .name = "\xb0\xb4\xc5\xa5\x38",
       .rect = {101, 141, 56, 24},
       .flags = kControl,
       .events = app::kButton8SetEvents,
       .caption = "\xc9\xe8\xd6\xc3",
       .accessible_name = "\xc9\xe8\xd6\xc3"},  // 设置
      // 按钮7
      {.unit_class = UnitClass::kButton,
       .unit = kButton7ApplyHeight,
       .name = "\xb0\xb4\xc5\xa5\x37",
       .rect = {197, 103, 16, 16},
       .flags = kControl,
       .events = app::kButton7ApplyHeightEvents,
       .caption = "=",
       .accessible_name = "\xd3\xa6\xd3\xc3\xb8\xdf\xb6\xc8"},  // 应用高度
      // 按钮6
      {.unit_class = UnitClass::kButton,
       .unit = kButton6ApplyWidth,
       .name = "\xb0\xb4\xc5\xa5\x36",
       .rect = {197, 80, 16, 16},
       .flags = kControl,
       .events = app::kButton6ApplyWidthEvents,
       .caption = "=",
       .accessible_name = "\xd3\xa6\xd3\xc3\xbf\xed\xb6\xc8"},  // 应用宽度
      // 编辑框4
      {.unit_class = UnitClass::kEditBox,
       .unit = kEditBox4Height,
       .name = "\xb1\xe0\xbc\xad\xbf\xf2\x34",
       .rect = {68, 103, 89, 16},
       .flags = kControl,
       .events = {},
       .text = "",
       .accessible_name = "\xb8\xdf\xb6\xc8",  // 高度
       .labelled_by = ui::kLabel4Height},
      // 编辑框3
      {.unit_class = UnitClass::kEditBox,
       .unit = kEditBox3Width,
       .name = "\xb1\xe0\xbc\xad\xbf\xf2\x33",
       .rect = {69, 81, 89, 16},
       .flags = kControl,
       .events = {},
       .text = "",
       .accessible_name = "\xbf\xed\xb6\xc8",  // 宽度
       .labelled_by = ui::kLabel3Width},
      // 标签4, "高度："
      {.unit_class = UnitClass::kLabel,
       .unit = kLabel4Height,
       .name = "\xb1\xea\xc7\xa9\x34",
       .rect = {33, 103, 40, 16},
       .flags = kShownOnly,
       .events = {},
       .caption = "\xb8\xdf\xb6\xc8\xa3\xba"},
      // 标签3, "宽度："
      {.unit_class = UnitClass::kLabel,
       .unit = kLabel3Width,
       .name = "\xb1\xea\xc7\xa9\x33",
       .rect = {32, 82, 40, 16},
       .flags = kShownOnly,
       .events = {},
       .caption = "\xbf\xed\xb6\xc8\xa3\xba"},
      // 通用对话框1: initial file name and filter, never drawn
      {.unit_class = UnitClass::kCommonDialog,
       .unit = kDialog1OpenIcon,
       .name = "\xcd\xa8\xd3\xc3\xb6\xd4\xbb\xb0\xbf\xf2\x31",
       .rect = {248, 40, 26, 26},
       .flags = 0,
       .events = {},
       .file_name = "*.ico",
       .filter = "*.ico"},
      // 按钮1, "查找"
      {.unit_class = UnitClass::kButton,
       .unit = kButton1Browse,
       .name = "\xb0\xb4\xc5\xa5\x31",
       .rect = {181, 60, 32, 16},
       .flags = kControl,
       .events = app::kButton1BrowseEvents,
       .caption = "\xb2\xe9\xd5\xd2",
       .accessible_name = "\xb2\xe9\xd5\xd2\xcd\xbc\xb1\xea"},  // 查找图标
      // 编辑框2
      {.unit_class = UnitClass::kEditBox,
       .unit = kEditBox2IconPath,
       .name = "\xb1\xe0\xbc\xad\xbf\xf2\x32",
       .rect = {69, 60, 108, 16},
       .flags = kControl,
       .events = {},
       .text = "",
       .accessible_name = "\xcd\xbc\xb1\xea",  // 图标
       .labelled_by = ui::kLabel2Icon},
      // 编辑框1
      {.unit_class = UnitClass::kEditBox,
       .unit = kEditBox1Title,
       .name = "\xb1\xe0\xbc\xad\xbf\xf2\x31",
       .rect = {69, 39, 144, 16},
       .flags = kControl,
       .events = {},
       .text = "",
       .accessible_name = "\xb1\xea\xcc\xe2",  // 标题
       .labelled_by = ui::kLabel1Title},
      // 标签2, "图标："
      {.unit_class = UnitClass::kLabel,
       .unit = kLabel2Icon,
       .name = "\xb1\xea\xc7\xa9\x32",
       .rect = {32, 61, 40, 16},
       .flags = kShownOnly,
       .events = {},
       .caption = "\xcd\xbc\xb1\xea\xa3\xba"},
      // 标签1, "标题："
      {.unit_class = UnitClass::kLabel,
       .unit = kLabel1Title,
       .name = "\xb1\xea\xc7\xa9\x31",
       .rect = {32, 40, 40, 16},
       .flags = kShownOnly,
       .events = {},
       .caption = "\xb1\xea\xcc\xe2\xa3\xba"},
      // 按钮4
      {.unit_class = UnitClass::kButton,
       .unit = kButton4HeightPlus,
       .name = "\xb0\xb4\xc5\xa5\x34",
       .rect = {164, 103, 16, 16},
       .flags = kControl,
       .events = app::kButton4HeightPlusEvents,
       .caption = "+",
       .accessible_name = "\xb8\xdf\xb6\xc8\xbc\xd3\xd2\xbb"},  // 高度加一
      // 按钮5
      {.unit_class = UnitClass::kButton,
       .unit = kButton5HeightMinus,
       .name = "\xb0\xb4\xc5\xa5\x35",
       .rect = {180, 103, 16, 16},
       .flags = kControl,
       .events = app::kButton5HeightMinusEvents,
       .caption = "-",
       .accessible_name = "\xb8\xdf\xb6\xc8\xbc\xf5\xd2\xbb"},  // 高度减一
      // 按钮3
      {.unit_class = UnitClass::kButton,
       .unit = kButton3WidthMinus,
       .name = "\xb0\xb4\xc5\xa5\x33",
       .rect = {180, 81, 16, 16},
       .flags = kControl,
       .events = app::kButton3WidthMinusEvents,
       .caption = "-",
       .accessible_name = "\xbf\xed\xb6\xc8\xbc\xf5\xd2\xbb"},  // 宽度减一
      // 按钮2
      {.unit_class = UnitClass::kButton,
       .unit = kButton2WidthPlus,
       .name = "\xb0\xb4\xc5\xa5\x32",
       .rect = {164, 81, 16, 16},
       .flags = kControl,
       .events = app::kButton2WidthPlusEvents,
       .caption = "+",
       .accessible_name = "\xbf\xed\xb6\xc8\xbc\xd3\xd2\xbb"},  // 宽度加一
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
