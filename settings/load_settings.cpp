/*
 * Brings the stored settings into the main window when it is created. Each item is read from the
 * file by key and goes to its edit box as text, or to the window as a number. The caption and the
 * icon then come from the boxes just filled, not from the file again. Texts and blocks obtained
 * here are owned and released once handed on.
 */
#include "common/real_to_integer.h"
#include "settings/settings_file.h"
#include "settings/settings_load_save.h"
#include "ui/units.h"

namespace settings {
namespace {

using runtime::OrEmpty;

using runtime::OwnedText;

// The path is needed only for the lookup and is released here; the value passes to the caller, who
// must release it.
OwnedText ReadItem(const char* key) {
  OwnedText path = SettingsPath();
  OwnedText value = runtime::ReadConfigItem(OrEmpty(path), kSection, key, nullptr);
  runtime::ReleaseValue(path);
  return value;
}

void ItemToBox(const char* key, runtime::UnitId box) {
  OwnedText value = ReadItem(key);
  runtime::WriteProperty(ui::kMainWindowId, box, runtime::kPropertyText, -1,
                         runtime::TextValue(value));
  runtime::ReleaseValue(value);
}

// A stored size that holds no number at all (a first run's empty box, a
// damaged file) leaves the window's size as it is rather than shrink it to
// nothing; every number, 0 and negative ones included, is applied.
void ItemToWindowSize(const char* key, runtime::PropertyId property) {
  OwnedText value = ReadItem(key);
  if (!runtime::TextHoldsNumber(value)) {
    runtime::ReleaseValue(value);
    return;
  }
  const double number = runtime::TextToNumber(OrEmpty(value));
  runtime::ReleaseValue(value);
  const std::int64_t integer = common::RealToInteger(number);
  runtime::WriteProperty(ui::kMainWindowId, ui::kMainWindow, property, -1,
                         runtime::IntegerValue(common::LowSigned32(integer)));
}

}  // namespace

void LoadSettings() {
  // A file without content must not reach the steps below, which would overwrite the boxes with
  // absent values.
  if (!SettingsFilePresent()) return;
  ItemToBox(kKeyTitle, ui::kEditBox1Title);
  ItemToBox(kKeyIconPath, ui::kEditBox2IconPath);
  ItemToWindowSize(kKeyWidth, runtime::kPropertyWidth);
  ItemToWindowSize(kKeyHeight, runtime::kPropertyHeight);
  // The boxes get the stored text itself, not the size the window took: a stored 5000 still reads
  // 5000 where the screen allowed less.
  ItemToBox(kKeyWidth, ui::kEditBox3Width);
  ItemToBox(kKeyHeight, ui::kEditBox4Height);

  OwnedText title =
      runtime::ReadProperty(ui::kMainWindowId, ui::kEditBox1Title, runtime::kPropertyText, -1).text;
  runtime::WriteProperty(ui::kMainWindowId, ui::kMainWindow, runtime::kPropertyText, -1,
                         runtime::TextValue(title));
  runtime::ReleaseValue(title);

  OwnedText icon_path =
      runtime::ReadProperty(ui::kMainWindowId, ui::kEditBox2IconPath, runtime::kPropertyText, -1)
          .text;
  // The path can go as soon as the file is read, but the block must live until the icon is
  // written.
  runtime::ByteBlock* icon = runtime::ReadWholeFile(OrEmpty(icon_path));
  runtime::ReleaseValue(icon_path);
  runtime::WriteProperty(ui::kMainWindowId, ui::kMainWindow, runtime::kPropertyIcon, -1,
                         runtime::BlockValue(icon));
  runtime::ReleaseValue(icon);
}

}  // namespace settings
