#include "runtime/core/window/unit_texts.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "runtime/core/settings/settings_code_page.h"
#include "runtime/core/text/code_page.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/core/text/unicode.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

struct UnitText {
  std::string bytes;
  bool edited = false;  // the user typed into the box since the last write
  // Where the part of a long text the box was not given starts, in bytes.
  std::size_t unshown_from = std::string::npos;
};

// A text as the program or the layout wrote it: not edited, all shown.
UnitText WrittenText(std::string bytes) {
  UnitText text;
  text.bytes = std::move(bytes);
  return text;
}

std::map<UnitId, UnitText>& Texts() {
  static std::map<UnitId, UnitText> texts;
  return texts;
}

}  // namespace

void ResetUnitTexts(const WindowLayout& layout) {
  Texts().clear();
  for (const UnitRecord& record : layout.units) {
    Texts()[record.unit] = WrittenText(GbkToCodePageBestFit(record.InitialText()));
  }
}

namespace {

// What the user made of an edit box, followed by the part of a long text
// the box was never given, in the code page that text was in.
std::string EditedText(const UnitRecord& record, const UnitText& stored) {
  const CodePageEvidence& evidence = SettingsFileEvidence();
  const TypedText typed = Host().Typed(record.unit);
  const std::array<std::u16string_view, 2> pieces{typed.shown, typed.unseen};
  if (stored.unshown_from == std::string::npos || !Host().KeepsUnshownText(record.unit)) {
    return Remembered(EncodeForStore(pieces, evidence));
  }
  const std::string_view unshown = std::string_view(stored.bytes).substr(stored.unshown_from);
  if (auto encoded = EncodeIn(CodePageOf(stored.bytes, evidence), pieces)) {
    encoded->append(unshown);
    return *std::move(encoded);
  }
  const std::u16string rest = DecodeStored(unshown, evidence);
  const std::array<std::u16string_view, 3> all{typed.shown, typed.unseen, rest};
  return Remembered(EncodeForStore(all, evidence));
}

}  // namespace

OwnedText ReadUnitText(const UnitRecord& record) {
  auto found = Texts().find(record.unit);
  if (found == Texts().end()) return nullptr;
  const UnitText& stored = found->second;
  if (record.unit_class == UnitClass::kEditBox && stored.edited) {
    return NewText(EditedText(record, stored));
  }
  return NewText(stored.bytes);
}

void WriteUnitText(const UnitRecord& record, const char* text) {
  UnitText& stored = Texts()[record.unit];
  stored = WrittenText(text == nullptr ? std::string() : std::string(text));
  if (record.unit_class == UnitClass::kCommonDialog) return;
  // Only the start of a long text is decoded for showing.
  const std::size_t longest =
      record.unit_class == UnitClass::kWindow ? kLongestTitle : kLongestShownBoxText;
  DecodedPrefix shown = DecodeStoredPrefix(stored.bytes, EvidenceToShow(stored.bytes), longest);
  if (shown.bytes < stored.bytes.size()) stored.unshown_from = shown.bytes;
  Host().ShowText(record.unit, shown.text);
}

std::string DialogFileName(UnitId dialog) { return Texts()[dialog].bytes; }

void SetDialogFileName(UnitId dialog, std::string name) {
  Texts()[dialog] = WrittenText(std::move(name));
}

void TextEdited(UnitId box) {
  auto found = Texts().find(box);
  if (found != Texts().end()) found->second.edited = true;
}

}  // namespace runtime
