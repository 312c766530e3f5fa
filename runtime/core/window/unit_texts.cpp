#include "runtime/core/window/unit_texts.h"

#include <map>

#include "runtime/core/text/code_page.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

struct UnitText {
  std::string bytes;
  bool edited = false;  // the user typed into the box since the last write
};

std::map<UnitId, UnitText>& Texts() {
  static std::map<UnitId, UnitText> texts;
  return texts;
}

}  // namespace

void ResetUnitTexts(const WindowLayout& layout) {
  Texts().clear();
  for (const UnitRecord& record : layout.units) {
    Texts()[record.unit] = {GbkToCodePageBestFit(record.InitialText()), false};
  }
}

std::optional<std::string> ReadUnitText(const UnitRecord& record) {
  auto found = Texts().find(record.unit);
  if (found == Texts().end()) return std::nullopt;
  if (record.unit_class == UnitClass::kEditBox && found->second.edited) {
    return Host().TypedText(record.unit);
  }
  return found->second.bytes;
}

void WriteUnitText(const UnitRecord& record, const char* text) {
  UnitText& stored = Texts()[record.unit];
  stored = {text == nullptr ? std::string() : std::string(text), false};
  if (record.unit_class != UnitClass::kCommonDialog) Host().ShowText(record.unit, stored.bytes);
}

std::string DialogFileName(UnitId dialog) { return Texts()[dialog].bytes; }

void SetDialogFileName(UnitId dialog, std::string name) {
  Texts()[dialog] = {std::move(name), false};
}

void TextEdited(UnitId box) {
  auto found = Texts().find(box);
  if (found != Texts().end()) found->second.edited = true;
}

}  // namespace runtime
