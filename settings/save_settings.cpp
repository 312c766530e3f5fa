/*
 * Writes the window's caption, icon path and size to the settings file, with the four edit boxes
 * as the only source. A resize therefore passes through the size boxes first.
 */
#include "settings/settings_file.h"
#include "settings/settings_load_save.h"
#include "ui/units.h"

namespace settings {
namespace {

using runtime::OrEmpty;

using runtime::OwnedText;

void WindowSizeToBox(runtime::PropertyId property, runtime::UnitId box) {
  const std::int32_t size =
      runtime::ReadProperty(ui::kMainWindowId, ui::kMainWindow, property, -1).integer;
  OwnedText text = runtime::NumberToText(size);
  runtime::WriteProperty(ui::kMainWindowId, box, runtime::kPropertyText, -1,
                         runtime::TextValue(text));
  runtime::ReleaseValue(text);
}

// Both texts must outlive the write, which uses their bytes; they are released only after it.
void BoxToItem(runtime::UnitId box, const char* key) {
  OwnedText path = SettingsPath();
  OwnedText value = runtime::ReadProperty(ui::kMainWindowId, box, runtime::kPropertyText, -1).text;
  runtime::WriteConfigItem(OrEmpty(path), kSection, key, OrEmpty(value));
  runtime::ReleaseValue(path);
  runtime::ReleaseValue(value);
}

}  // namespace

// The boxes are filled before SaveSettings reads them, or the old size would be stored. Text typed
// in the other two boxes is stored along with it.
void SaveOnResize() {
  WindowSizeToBox(runtime::kPropertyWidth, ui::kEditBox3Width);
  WindowSizeToBox(runtime::kPropertyHeight, ui::kEditBox4Height);
  SaveSettings();
}

void SaveSettings() {
  BoxToItem(ui::kEditBox1Title, kKeyTitle);
  BoxToItem(ui::kEditBox2IconPath, kKeyIconPath);
  BoxToItem(ui::kEditBox3Width, kKeyWidth);
  BoxToItem(ui::kEditBox4Height, kKeyHeight);
}

}  // namespace settings
