/*
 * Moves values between the edit boxes, the icon dialog and the main window as run-time properties.
 * BrowseIcon puts a path only into the icon box; the window's title and icon change when
 * ApplyAndSave reads the boxes, which then saves the settings last.
 */
#include "commands/title_icon_commands.h"

#include "settings/settings_load_save.h"
#include "ui/icon_dialog.h"
#include "ui/units.h"

namespace commands {
namespace {

using runtime::OrEmpty;
using runtime::OwnedText;

// The caller owns the returned text and releases it after its last use.
OwnedText ReadText(runtime::UnitId unit, runtime::PropertyId property) {
  return runtime::ReadProperty(ui::kMainWindowId, unit, property, -1).text;
}

}  // namespace

void ApplyAndSave() {
  OwnedText title = ReadText(ui::kEditBox1Title, runtime::kPropertyText);
  runtime::WriteProperty(ui::kMainWindowId, ui::kMainWindow, runtime::kPropertyText, -1,
                         runtime::TextValue(title));
  runtime::ReleaseValue(title);

  OwnedText icon_path = ReadText(ui::kEditBox2IconPath, runtime::kPropertyText);
  runtime::ByteBlock* icon = runtime::ReadWholeFile(OrEmpty(icon_path));
  runtime::ReleaseValue(icon_path);
  runtime::WriteProperty(ui::kMainWindowId, ui::kMainWindow, runtime::kPropertyIcon, -1,
                         runtime::BlockValue(icon));
  runtime::ReleaseValue(icon);

  settings::SaveSettings();
}

// The dialog opens where the icon the box names lies.
void BrowseIcon() {
  OwnedText icon_path = ReadText(ui::kEditBox2IconPath, runtime::kPropertyText);
  runtime::WriteProperty(ui::kMainWindowId, ui::kDialog1OpenIcon, runtime::kPropertyFileName, -1,
                         runtime::TextValue(icon_path));
  runtime::ReleaseValue(icon_path);
  runtime::OpenDialog(ui::kMainWindowId, ui::kDialog1OpenIcon);
  OwnedText file_name = ReadText(ui::kDialog1OpenIcon, runtime::kPropertyFileName);
  // Compared before the release, since the text can't be read afterwards. A name equal to
  // kNoIconChosen leaves the icon box as it was.
  const bool chosen = CompareTexts(file_name, ui::kNoIconChosen) != 0;
  runtime::ReleaseValue(file_name);
  if (!chosen) return;

  OwnedText chosen_name = ReadText(ui::kDialog1OpenIcon, runtime::kPropertyFileName);
  runtime::WriteProperty(ui::kMainWindowId, ui::kEditBox2IconPath, runtime::kPropertyText, -1,
                         runtime::TextValue(chosen_name));
  runtime::ReleaseValue(chosen_name);
}

int CompareTexts(const char* first, const char* second) {
  const auto* a = reinterpret_cast<const unsigned char*>(OrEmpty(first));
  const auto* b = reinterpret_cast<const unsigned char*>(OrEmpty(second));
  for (;; ++a, ++b) {
    // A shorter text sorts first: "ab" against "abc" meets 0 against 'c' and gives -1.
    if (*a != *b) return *a < *b ? -1 : 1;
    // The bytes are equal here, so a zero ends both texts at once and neither pointer runs past
    // its end.
    if (*a == 0) return 0;
  }
}

}  // namespace commands
