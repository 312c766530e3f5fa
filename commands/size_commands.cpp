#include "commands/size_commands.h"

#include "common/real_to_integer.h"
#include "ui/units.h"

namespace commands {
namespace {

using common::LowSigned32;
using common::RealToInteger;
using runtime::OrEmpty;
using runtime::OwnedText;

// The box's number; false for a box that holds no number at all (empty,
// spaces, letters), which leaves the window's side as it is, as such a text
// read from the settings file does: the window never collapses for a typo.
bool ReadBoxNumber(runtime::UnitId box, double& number) {
  OwnedText text = runtime::ReadProperty(ui::kMainWindowId, box, runtime::kPropertyText, -1).text;
  const bool holds_number = runtime::TextHoldsNumber(text);
  number = runtime::TextToNumber(OrEmpty(text));
  runtime::ReleaseValue(text);
  return holds_number;
}

// The window gets the number read back from the box, so what it shows and
// what the window receives never disagree.
void ApplyBox(runtime::UnitId box, runtime::PropertyId property) {
  double number = 0;
  if (!ReadBoxNumber(box, number)) return;
  const std::int64_t integer = RealToInteger(number);
  runtime::WriteProperty(ui::kMainWindowId, ui::kMainWindow, property, -1,
                         runtime::IntegerValue(LowSigned32(integer)));
}

void StepBox(runtime::UnitId box, runtime::PropertyId property, double step) {
  double number = 0;
  if (!ReadBoxNumber(box, number)) return;
  const double stepped = number + step;
  OwnedText text = runtime::NumberToText(stepped);
  runtime::WriteProperty(ui::kMainWindowId, box, runtime::kPropertyText, -1,
                         runtime::TextValue(text));
  runtime::ReleaseValue(text);
  ApplyBox(box, property);
}

}  // namespace

void ApplyWidth() { ApplyBox(ui::kEditBox3Width, runtime::kPropertyWidth); }
void ApplyHeight() { ApplyBox(ui::kEditBox4Height, runtime::kPropertyHeight); }
void IncreaseWidth() { StepBox(ui::kEditBox3Width, runtime::kPropertyWidth, 1.0); }
void DecreaseWidth() { StepBox(ui::kEditBox3Width, runtime::kPropertyWidth, -1.0); }
void IncreaseHeight() { StepBox(ui::kEditBox4Height, runtime::kPropertyHeight, 1.0); }
void DecreaseHeight() { StepBox(ui::kEditBox4Height, runtime::kPropertyHeight, -1.0); }

}  // namespace commands
