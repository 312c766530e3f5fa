#include "runtime/core/window/unit_texts.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "runtime/core/text/code_page_reading.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/core/values/shared_values.h"
#include "runtime/core/values/values.h"
#include "runtime/core/window/long_paste.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"
#include "runtime/window_host.h"

namespace runtime {

UnitTexts::UnitText UnitTexts::WrittenText(std::string bytes, TextReading reading) {
  UnitText text;
  text.bytes = std::make_shared<const std::string>(std::move(bytes));
  text.reading = reading;
  return text;
}

UnitTexts::UnitTexts(const WindowLayout& layout) {
  for (const UnitRecord& record : layout.units) {
    texts_[record.unit] =
        WrittenText(GbkToCodePageBestFit(record.InitialText()), CodePageReading());
  }
}

// What the user made of an edit box, followed by the part of a long text
// the box was never given, in the reading that text was in where that
// carries what was typed.
HeldText UnitTexts::EditedText(const UnitRecord& record, const UnitText& stored) {
  const std::u16string shown = Host().Typed(record.unit);
  const std::array<std::u16string_view, 2> pieces{shown, stored.unseen};
  const bool keeps_unshown = stored.unshown_from != std::string::npos && !stored.replaced_whole;
  if (!keeps_unshown) return HoldTyped(pieces);
  const std::string_view unshown = std::string_view(*stored.bytes).substr(stored.unshown_from);
  if (auto encoded = EncodeIn(stored.reading, pieces)) {
    encoded->append(unshown);
    return {*std::move(encoded), stored.reading};
  }
  const std::u16string rest = Decode(unshown, stored.reading);
  const std::array<std::u16string_view, 3> all{shown, stored.unseen, rest};
  return HoldTyped(all);
}

OwnedText UnitTexts::Read(const UnitRecord& record) {
  auto found = texts_.find(record.unit);
  if (found == texts_.end()) return nullptr;
  const UnitText& stored = found->second;
  if (record.unit_class == UnitClass::kEditBox && stored.edited) {
    HeldText held = EditedText(record, stored);
    return TakeText(std::move(held.bytes), held.reading);
  }
  return ShareText(stored.bytes, stored.reading);
}

std::size_t UnitTexts::HashOf(const UnitRecord& record) {
  auto found = texts_.find(record.unit);
  if (found == texts_.end()) return std::hash<std::string_view>{}({});
  const UnitText& stored = found->second;
  if (record.unit_class == UnitClass::kEditBox && stored.edited) {
    return std::hash<std::string_view>{}(EditedText(record, stored).bytes);
  }
  return std::hash<std::string_view>{}(*stored.bytes);
}

std::shared_ptr<const std::string> UnitTexts::Held(std::string_view bytes) const {
  // Short texts are copied: looking is dearer than the copy.
  constexpr std::size_t kShared = 4096;
  if (bytes.size() >= kShared) {
    for (const auto& [unit, text] : texts_) {
      if (text.bytes->size() == bytes.size() &&
          std::memcmp(text.bytes->data(), bytes.data(), bytes.size()) == 0) {
        return text.bytes;
      }
    }
  }
  return std::make_shared<const std::string>(bytes);
}

void UnitTexts::Write(const UnitRecord& record, const char* text) {
  // A long text the run time handed out is held as it is, without a copy.
  std::shared_ptr<const std::string> bytes = SharedBytesOf(text);
  if (!bytes) bytes = Held(OrEmpty(text));
  UnitText& stored = texts_[record.unit];
  stored = UnitText();
  stored.bytes = std::move(bytes);
  stored.reading = ReadingOfText(text);
  if (record.unit_class == UnitClass::kCommonDialog) return;
  // Only the start of a long text is decoded for showing.
  const std::size_t longest =
      record.unit_class == UnitClass::kWindow ? kLongestTitle : kLongestShownBoxText;
  DecodedPrefix shown = DecodePrefix(*stored.bytes, stored.reading, longest);
  if (shown.bytes < stored.bytes->size()) stored.unshown_from = shown.bytes;
  Host().ShowText(record.unit, shown.text);
  // What the box reported while it took the text is no edit of the user's.
  stored.unseen.clear();
  stored.replaced_whole = false;
}

const std::string& UnitTexts::DialogFileName(UnitId dialog) { return *texts_[dialog].bytes; }

TextReading UnitTexts::DialogFileReading(UnitId dialog) { return texts_[dialog].reading; }

void UnitTexts::SetDialogFileName(UnitId dialog, HeldText name) {
  texts_[dialog] = WrittenText(std::move(name.bytes), name.reading);
}

void UnitTexts::Edited(UnitId box) {
  auto found = texts_.find(box);
  // Only a mark: the characters are fetched from the host when the text is next read.
  if (found != texts_.end()) found->second.edited = true;
}

void UnitTexts::ReplacedWhole(UnitText& text) {
  text.unseen.clear();
  text.replaced_whole = true;
}

void UnitTexts::Selected(UnitId box, BoxSelection selection) {
  auto found = texts_.find(box);
  if (found == texts_.end()) return;
  found->second.all_selected =
      selection.shown > 0 && selection.start == 0 && selection.end == selection.shown;
}

void UnitTexts::UserEdited(UnitId box, bool left_empty) {
  auto found = texts_.find(box);
  if (found == texts_.end()) return;
  UnitText& text = found->second;
  if (text.all_selected || left_empty) ReplacedWhole(text);
  // The edit took the selection.
  text.all_selected = false;
}

void UnitTexts::Overflowed(UnitId box, std::u16string_view overflow) {
  auto found = texts_.find(box);
  // The overflow comes off the end of what the box shows, so it stands before what was already
  // unseen: "x" pushed out ahead of "yz" gives "xyz".
  if (found != texts_.end()) found->second.unseen.insert(0, overflow);
}

std::u16string UnitTexts::LongPaste(UnitId box, std::u16string_view before,
                                    std::u16string_view pasted, std::u16string_view after) {
  auto found = texts_.find(box);
  if (found == texts_.end()) return {};
  UnitText& text = found->second;
  // Nothing the box showed stays on either side: the paste replaced it all.
  if (before.empty() && after.empty()) ReplacedWhole(text);
  text.all_selected = false;
  LongPasteParts parts = SplitLongPaste(before, pasted, after, text.unseen);
  text.unseen = std::move(parts.unseen);
  return std::move(parts.shown);
}

}  // namespace runtime
