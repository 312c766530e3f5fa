#include "runtime/core/window/unit_texts.h"

#include <map>

#include "runtime/core/settings/settings_code_page.h"
#include "runtime/core/text/code_page.h"
#include "runtime/core/text/unicode.h"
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

// A title bar shows a few hundred characters at most; the window system is
// never handed a caption of megabytes.
constexpr std::size_t kLongestTitle = 4096;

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
    return EncodeForStore(Host().TypedText(record.unit), SettingsFileEvidence());
  }
  return found->second.bytes;
}

void WriteUnitText(const UnitRecord& record, const char* text) {
  UnitText& stored = Texts()[record.unit];
  stored = {text == nullptr ? std::string() : std::string(text), false};
  if (record.unit_class == UnitClass::kCommonDialog) return;
  std::u16string shown = DecodeStored(stored.bytes, SettingsFileEvidence());
  if (record.unit_class == UnitClass::kWindow) {
    shown.resize(Utf16PrefixLength(shown, kLongestTitle));
  }
  Host().ShowText(record.unit, shown);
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
