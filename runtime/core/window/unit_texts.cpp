#include "runtime/core/window/unit_texts.h"

#include <array>
#include <string_view>
#include <utility>

#include "runtime/core/text/ascii.h"
#include "runtime/core/text/code_page.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/core/text/unicode.h"
#include "runtime/core/values/values.h"
#include "runtime/core/window/long_paste.h"
#include "runtime/window_host.h"

namespace runtime {

UnitTexts::UnitText UnitTexts::WrittenText(std::string bytes) {
  UnitText text;
  text.bytes = std::move(bytes);
  return text;
}

UnitTexts::UnitTexts(const WindowLayout& layout, SettingsSession& settings) : settings_(settings) {
  for (const UnitRecord& record : layout.units) {
    texts_[record.unit] = WrittenText(GbkToCodePageBestFit(record.InitialText()));
  }
}

// What the user made of an edit box, followed by the part of a long text
// the box was never given, in the code page that text was in.
std::string UnitTexts::EditedText(const UnitRecord& record, const UnitText& stored) {
  const std::u16string shown = Host().Typed(record.unit);
  const std::array<std::u16string_view, 2> pieces{shown, stored.unseen};
  const bool keeps_unshown = stored.unshown_from != std::string::npos && !stored.replaced_whole;
  const std::string_view unshown =
      keeps_unshown ? std::string_view(stored.bytes).substr(stored.unshown_from) : "";
  // ASCII is the same bytes in every code page: the settings file need not
  // be looked at for it (a click on + reads a box, and reads no file).
  const bool ascii = IsAscii(shown) && IsAscii(stored.unseen) && IsAscii(unshown);
  const CodePageEvidence evidence = ascii ? CodePageEvidence{} : settings_.FileEvidence();
  if (!keeps_unshown) return settings_.Remembered(EncodeForStore(pieces, evidence));
  if (auto encoded = EncodeIn(CodePageOf(stored.bytes, evidence), pieces)) {
    encoded->append(unshown);
    return *std::move(encoded);
  }
  const std::u16string rest = DecodeStored(unshown, evidence);
  const std::array<std::u16string_view, 3> all{shown, stored.unseen, rest};
  return settings_.Remembered(EncodeForStore(all, evidence));
}

OwnedText UnitTexts::Read(const UnitRecord& record) {
  auto found = texts_.find(record.unit);
  if (found == texts_.end()) return nullptr;
  const UnitText& stored = found->second;
  if (record.unit_class == UnitClass::kEditBox && stored.edited) {
    return NewText(EditedText(record, stored));
  }
  return NewText(stored.bytes);
}

void UnitTexts::Write(const UnitRecord& record, const char* text) {
  UnitText& stored = texts_[record.unit];
  stored = WrittenText(text == nullptr ? std::string() : std::string(text));
  if (record.unit_class == UnitClass::kCommonDialog) return;
  // Only the start of a long text is decoded for showing.
  const std::size_t longest =
      record.unit_class == UnitClass::kWindow ? kLongestTitle : kLongestShownBoxText;
  DecodedPrefix shown =
      DecodeStoredPrefix(stored.bytes, settings_.EvidenceToShow(stored.bytes), longest);
  if (shown.bytes < stored.bytes.size()) stored.unshown_from = shown.bytes;
  Host().ShowText(record.unit, shown.text);
  // What the box reported while it took the text is no edit of the user's.
  stored.unseen.clear();
  stored.replaced_whole = false;
}

const std::string& UnitTexts::DialogFileName(UnitId dialog) { return texts_[dialog].bytes; }

void UnitTexts::SetDialogFileName(UnitId dialog, std::string name) {
  texts_[dialog] = WrittenText(std::move(name));
}

void UnitTexts::Edited(UnitId box) {
  auto found = texts_.find(box);
  if (found != texts_.end()) found->second.edited = true;
}

void UnitTexts::ReplacedWhole(UnitId box) {
  auto found = texts_.find(box);
  if (found == texts_.end()) return;
  found->second.unseen.clear();
  found->second.replaced_whole = true;
}

void UnitTexts::Overflowed(UnitId box, std::u16string_view overflow) {
  auto found = texts_.find(box);
  if (found != texts_.end()) found->second.unseen.insert(0, overflow);
}

std::u16string UnitTexts::LongPaste(UnitId box, std::u16string_view before,
                                    std::u16string_view pasted, std::u16string_view after,
                                    bool replaces_whole) {
  auto found = texts_.find(box);
  if (found == texts_.end()) return {};
  UnitText& text = found->second;
  if (replaces_whole) ReplacedWhole(box);
  LongPasteParts parts = SplitLongPaste(before, pasted, after, text.unseen);
  text.unseen = std::move(parts.unseen);
  return std::move(parts.shown);
}

}  // namespace runtime
