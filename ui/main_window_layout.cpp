/*
 * Turns the event lists it is given into the main window's unit records, joining each list to
 * fixed geometry, captions and names. The records are returned by value but own none of what they
 * refer to: text pointers lead to literals and to the two constant text tables, which last as long
 * as the program, while the event lists are spans, so the caller's arrays must outlive the
 * records. Some messages quote captions and must change with them: retry_hint names the retry and
 * cancel texts, and kept_in_window names button 8's caption. Text outside ASCII is written as hex
 * escapes, so its GBK bytes do not depend on the compiler's source or execution character set.
 */
#include "ui/main_window_layout.h"

#include "ui/icon_dialog.h"
#include "ui/units.h"

namespace ui {
namespace {

using runtime::UnitClass;
using runtime::UnitRecord;

// For units the user operates, the buttons and edit boxes: the tab-stop bit lets the keyboard
// reach them. The Win32 tests compare this bit with WS_TABSTOP on each native control, so dropping
// it from a record also takes that control out of Tab navigation.
constexpr std::uint32_t kControl = runtime::kFlagShown | runtime::kFlagTabStop;
// For the window itself and the labels, which are visible but take no stop of their own, so Tab
// passes a label by and lands on a box or button. The file dialog uses neither constant: its flags
// are 0, and the Win32 tests expect no native control for it.
constexpr std::uint32_t kShownOnly = runtime::kFlagShown;

// The open-file dialog's own texts, GBK bytes.
constexpr runtime::DialogTexts kIconDialogTexts{
    .title = "\xd1\xa1\xd4\xf1\xcd\xbc\xb1\xea\xce\xc4\xbc\xfe",  // 选择图标文件
    .layout_types = "\xcd\xbc\xb1\xea\xce\xc4\xbc\xfe",           // 图标文件
    .picture_types = "\xcd\xbc\xb1\xea\xba\xcd\xcd\xbc\xc6\xac",  // 图标和图片
    .all_files = "\xcb\xf9\xd3\xd0\xce\xc4\xbc\xfe"};             // 所有文件

// What the window says when settings could not be saved, GBK bytes.
constexpr runtime::SaveFailureTexts kSaveFailureTexts{
    // 设置未保存
    .title = "\xc9\xe8\xd6\xc3\xce\xb4\xb1\xa3\xb4\xe6",
    // 设置没有保存到：
    .not_saved_to = "\xc9\xe8\xd6\xc3\xc3\xbb\xd3\xd0\xb1\xa3\xb4\xe6\xb5\xbd\xa3\xba",
    // 文件是只读的，用户设置文件夹中也无法保存副本。请取消这个文件的只读属性。
    .file_read_only =
        "\xce\xc4\xbc\xfe\xca\xc7\xd6\xbb\xb6\xc1\xb5\xc4\xa3\xac\xd3\xc3\xbb\xa7\xc9\xe8\xd6\xc3"
        "\xce\xc4\xbc\xfe\xbc\xd0\xd6\xd0\xd2\xb2\xce\xde\xb7\xa8\xb1\xa3\xb4\xe6\xb8\xb1\xb1\xbe"
        "\xa1\xa3\xc7\xeb\xc8\xa1\xcf\xfb\xd5\xe2\xb8\xf6\xce\xc4\xbc\xfe\xb5\xc4\xd6\xbb\xb6\xc1"
        "\xca\xf4\xd0\xd4\xa1\xa3",
    // 所在文件夹不允许写入。请让这个文件夹可以写入，或把程序放到可以写入的文件夹中。
    .folder_not_writable =
        "\xcb\xf9\xd4\xda\xce\xc4\xbc\xfe\xbc\xd0\xb2\xbb\xd4\xca\xd0\xed\xd0\xb4\xc8\xeb\xa1\xa3"
        "\xc7\xeb\xc8\xc3\xd5\xe2\xb8\xf6\xce\xc4\xbc\xfe\xbc\xd0\xbf\xc9\xd2\xd4\xd0\xb4\xc8\xeb"
        "\xa3\xac\xbb\xf2\xb0\xd1\xb3\xcc\xd0\xf2\xb7\xc5\xb5\xbd\xbf\xc9\xd2\xd4\xd0\xb4\xc8\xeb"
        "\xb5\xc4\xce\xc4\xbc\xfe\xbc\xd0\xd6\xd0\xa1\xa3",
    // 无法创建保存设置的文件夹：
    .folder_not_made =
        "\xce\xde\xb7\xa8\xb4\xb4\xbd\xa8\xb1\xa3\xb4\xe6\xc9\xe8\xd6\xc3\xb5\xc4\xce\xc4\xbc\xfe"
        "\xbc\xd0\xa3\xba",
    // 所在文件夹不允许写入，用来保存副本的用户设置文件夹也无法创建：
    .copy_folder_not_made =
        "\xcb\xf9\xd4\xda\xce\xc4\xbc\xfe\xbc\xd0\xb2\xbb\xd4\xca\xd0\xed\xd0\xb4\xc8\xeb\xa3\xac"
        "\xd3\xc3\xc0\xb4\xb1\xa3\xb4\xe6\xb8\xb1\xb1\xbe\xb5\xc4\xd3\xc3\xbb\xa7\xc9\xe8\xd6\xc3"
        "\xce\xc4\xbc\xfe\xbc\xd0\xd2\xb2\xce\xde\xb7\xa8\xb4\xb4\xbd\xa8\xa3\xba",
    // 请确认主文件夹存在并且可以写入。
    .folder_not_made_hint =
        "\xc7\xeb\xc8\xb7\xc8\xcf\xd6\xf7\xce\xc4\xbc\xfe\xbc\xd0\xb4\xe6\xd4\xda\xb2\xa2\xc7\xd2"
        "\xbf\xc9\xd2\xd4\xd0\xb4\xc8\xeb\xa1\xa3",
    // 这个位置是一个文件夹，不是文件。请移走或改名这个文件夹。
    .path_is_folder =
        "\xd5\xe2\xb8\xf6\xce\xbb\xd6\xc3\xca\xc7\xd2\xbb\xb8\xf6\xce\xc4\xbc\xfe\xbc\xd0\xa3\xac"
        "\xb2\xbb\xca\xc7\xce\xc4\xbc\xfe\xa1\xa3\xc7\xeb\xd2\xc6\xd7\xdf\xbb\xf2\xb8\xc4\xc3\xfb"
        "\xd5\xe2\xb8\xf6\xce\xc4\xbc\xfe\xbc\xd0\xa1\xa3",
    // 这个位置不是普通文件（是设备、管道或套接字），无法读写。
    .not_a_file =
        "\xd5\xe2\xb8\xf6\xce\xbb\xd6\xc3\xb2\xbb\xca\xc7\xc6\xd5\xcd\xa8\xce\xc4\xbc\xfe\xa3\xa8"
        "\xca\xc7\xc9\xe8\xb1\xb8\xa1\xa2\xb9\xdc\xb5\xc0\xbb\xf2\xcc\xd7\xbd\xd3\xd7\xd6\xa3\xa9"
        "\xa3\xac\xce\xde\xb7\xa8\xb6\xc1\xd0\xb4\xa1\xa3",
    // 文件太大，无法读取（超过 4 GB，或内存不足）；为免覆盖其中的设置，没有保存。
    .too_large =
        "\xce\xc4\xbc\xfe\xcc\xab\xb4\xf3\xa3\xac\xce\xde\xb7\xa8\xb6\xc1\xc8\xa1\xa3\xa8\xb3\xac"
        "\xb9\xfd 4 "
        "GB\xa3\xac\xbb\xf2\xc4\xda\xb4\xe6\xb2\xbb\xd7\xe3\xa3\xa9\xa3\xbb\xce\xaa\xc3\xe2\xb8\xb2"
        "\xb8\xc7\xc6\xe4\xd6\xd0\xb5\xc4\xc9\xe8\xd6\xc3\xa3\xac\xc3\xbb\xd3\xd0\xb1\xa3\xb4\xe6"
        "\xa1\xa3",
    // 没有读取这个文件的权限；为免覆盖其中的设置，没有保存。请让当前用户可以读取它。
    .read_denied =
        "\xc3\xbb\xd3\xd0\xb6\xc1\xc8\xa1\xd5\xe2\xb8\xf6\xce\xc4\xbc\xfe\xb5\xc4\xc8\xa8\xcf\xde"
        "\xa3\xbb\xce\xaa\xc3\xe2\xb8\xb2\xb8\xc7\xc6\xe4\xd6\xd0\xb5\xc4\xc9\xe8\xd6\xc3\xa3\xac"
        "\xc3\xbb\xd3\xd0\xb1\xa3\xb4\xe6\xa1\xa3\xc7\xeb\xc8\xc3\xb5\xb1\xc7\xb0\xd3\xc3\xbb\xa7"
        "\xbf\xc9\xd2\xd4\xb6\xc1\xc8\xa1\xcb\xfc\xa1\xa3",
    // 磁盘空间不足。请腾出一些空间。
    .disk_full =
        "\xb4\xc5\xc5\xcc\xbf\xd5\xbc\xe4\xb2\xbb\xd7\xe3\xa1\xa3\xc7\xeb\xcc\xda\xb3\xf6\xd2\xbb"
        "\xd0\xa9\xbf\xd5\xbc\xe4\xa1\xa3",
    // 文件正被其他程序占用。
    .held =
        "\xce\xc4\xbc\xfe\xd5\xfd\xb1\xbb\xc6\xe4\xcb\xfb\xb3\xcc\xd0\xf2\xd5\xbc\xd3\xc3\xa1\xa3",
    // 启动后一直无法读取这个文件；为免覆盖其中的设置，没有保存。
    .unreadable =
        "\xc6\xf4\xb6\xaf\xba\xf3\xd2\xbb\xd6\xb1\xce\xde\xb7\xa8\xb6\xc1\xc8\xa1\xd5\xe2\xb8\xf6"
        "\xce\xc4\xbc\xfe\xa3\xbb\xce\xaa\xc3\xe2\xb8\xb2\xb8\xc7\xc6\xe4\xd6\xd0\xb5\xc4\xc9\xe8"
        "\xd6\xc3\xa3\xac\xc3\xbb\xd3\xd0\xb1\xa3\xb4\xe6\xa1\xa3",
    // 写入失败
    .failed = "\xd0\xb4\xc8\xeb\xca\xa7\xb0\xdc",
    // （错误代码
    .code_before = "\xa3\xa8\xb4\xed\xce\xf3\xb4\xfa\xc2\xeb ",
    // ）
    .code_after = "\xa3\xa9",
    // 窗口中的值都还在；问题解决后再按“设置”即可保存。
    .kept_in_window =
        "\xb4\xb0\xbf\xda\xd6\xd0\xb5\xc4\xd6\xb5\xb6\xbc\xbb\xb9\xd4\xda\xa3\xbb\xce\xca\xcc\xe2"
        "\xbd\xe2\xbe\xf6\xba\xf3\xd4\xd9\xb0\xb4\xa1\xb0\xc9\xe8\xd6\xc3\xa1\xb1\xbc\xb4\xbf\xc9"
        "\xb1\xa3\xb4\xe6\xa1\xa3",
    // 程序已退出，这些更改没有保存。
    .lost_at_exit =
        "\xb3\xcc\xd0\xf2\xd2\xd1\xcd\xcb\xb3\xf6\xa3\xac\xd5\xe2\xd0\xa9\xb8\xfc\xb8\xc4\xc3\xbb"
        "\xd3\xd0\xb1\xa3\xb4\xe6\xa1\xa3",
    // 关闭占用它的程序后按“重试”；按“取消”则不保存，直接退出。
    .retry_hint =
        "\xb9\xd8\xb1\xd5\xd5\xbc\xd3\xc3\xcb\xfc\xb5\xc4\xb3\xcc\xd0\xf2\xba\xf3\xb0\xb4\xa1\xb0"
        "\xd6\xd8\xca\xd4\xa1\xb1\xa3\xbb\xb0\xb4\xa1\xb0\xc8\xa1\xcf\xfb\xa1\xb1\xd4\xf2\xb2\xbb"
        "\xb1\xa3\xb4\xe6\xa3\xac\xd6\xb1\xbd\xd3\xcd\xcb\xb3\xf6\xa1\xa3",
    // 重试
    .retry = "\xd6\xd8\xca\xd4",
    // 取消
    .cancel = "\xc8\xa1\xcf\xfb"};

}  // namespace

// Names and captions are GBK bytes; the Chinese text is beside each one.
MainWindowRecords MainWindowLayout(const MainWindowEvents& events) {
  // The window's record stays first, because the tests skip it by dropping the first unit. The
  // array holds exactly 18 entries: one more does not compile, and one fewer leaves a
  // default-filled record at the end. Rectangles are left, top, width, height at 96 DPI; at 144
  // DPI button 8's 56 x 24 becomes 84 x 36. Digits ending a name are escaped, since a plain 8
  // after \xa5 would be read as part of that escape. A box's accessible name is its label's
  // caption without the full-width colon; labelled_by pairs the two, as they are not neighbours
  // here.
  return {{
      {.unit_class = UnitClass::kWindow,
       .unit = kMainWindow,
       .name = "",
       .rect = {50, 50, 262, 239},
       .flags = kShownOnly,
       .events = events.window,
       .caption = "Tavrelle",
       .save_failure_texts = &kSaveFailureTexts},
      // 按钮8, "设置"
      {.unit_class = UnitClass::kButton,
       .unit = kButton8Set,
       .name = "\xb0\xb4\xc5\xa5\x38",
       .rect = {101, 141, 56, 24},
       .flags = kControl,
       .events = events.button8_set,
       .caption = "\xc9\xe8\xd6\xc3",
       .accessible_name = "\xc9\xe8\xd6\xc3"},  // 设置
      // 按钮7
      {.unit_class = UnitClass::kButton,
       .unit = kButton7ApplyHeight,
       .name = "\xb0\xb4\xc5\xa5\x37",
       .rect = {197, 103, 16, 16},
       .flags = kControl,
       .events = events.button7_apply_height,
       .caption = "=",
       .accessible_name = "\xd3\xa6\xd3\xc3\xb8\xdf\xb6\xc8"},  // 应用高度
      // 按钮6
      {.unit_class = UnitClass::kButton,
       .unit = kButton6ApplyWidth,
       .name = "\xb0\xb4\xc5\xa5\x36",
       .rect = {197, 80, 16, 16},
       .flags = kControl,
       .events = events.button6_apply_width,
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
       .file_name = kNoIconChosen,
       .filter = "*.ico",
       .dialog_texts = &kIconDialogTexts},
      // 按钮1, "查找"
      {.unit_class = UnitClass::kButton,
       .unit = kButton1Browse,
       .name = "\xb0\xb4\xc5\xa5\x31",
       .rect = {181, 60, 32, 16},
       .flags = kControl,
       .events = events.button1_browse,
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
       .events = events.button4_height_plus,
       .caption = "+",
       .accessible_name = "\xb8\xdf\xb6\xc8\xbc\xd3\xd2\xbb"},  // 高度加一
      // 按钮5
      {.unit_class = UnitClass::kButton,
       .unit = kButton5HeightMinus,
       .name = "\xb0\xb4\xc5\xa5\x35",
       .rect = {180, 103, 16, 16},
       .flags = kControl,
       .events = events.button5_height_minus,
       .caption = "-",
       .accessible_name = "\xb8\xdf\xb6\xc8\xbc\xf5\xd2\xbb"},  // 高度减一
      // 按钮3
      {.unit_class = UnitClass::kButton,
       .unit = kButton3WidthMinus,
       .name = "\xb0\xb4\xc5\xa5\x33",
       .rect = {180, 81, 16, 16},
       .flags = kControl,
       .events = events.button3_width_minus,
       .caption = "-",
       .accessible_name = "\xbf\xed\xb6\xc8\xbc\xf5\xd2\xbb"},  // 宽度减一
      // 按钮2
      {.unit_class = UnitClass::kButton,
       .unit = kButton2WidthPlus,
       .name = "\xb0\xb4\xc5\xa5\x32",
       .rect = {164, 81, 16, 16},
       .flags = kControl,
       .events = events.button2_width_plus,
       .caption = "+",
       .accessible_name = "\xbf\xed\xb6\xc8\xbc\xd3\xd2\xbb"},  // 宽度加一
  }};
}

}  // namespace ui
