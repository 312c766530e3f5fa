// Property access and the dialog command: the checks live here once, so
// backends only apply what has already been validated.
#include <vector>

#include <algorithm>
#include <cstdlib>
#include "runtime/core/settings/stored_path.h"
#include "runtime/core/text/code_page_reading.h"
#include "runtime/core/text/dialog_filters.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/core/values/values.h"
#include "runtime/core/window/dialog_start_folder.h"
#include "runtime/core/window/placement.h"

#include "runtime/core/window/window_model.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

bool IsTextProperty(UnitClass unit_class, PropertyId property) {
  switch (unit_class) {
    case UnitClass::kWindow:
    case UnitClass::kEditBox:
    case UnitClass::kLabel:
    case UnitClass::kButton:
      return property == kPropertyText;
    case UnitClass::kCommonDialog:
      return property == kPropertyFileName;
  }
  return false;
}

bool IsSizeProperty(UnitClass unit_class, PropertyId property) {
  return unit_class == UnitClass::kWindow &&
         (property == kPropertyWidth || property == kPropertyHeight);
}

// A window the program resized is moved, where it must be, so that its
// whole frame stays on the work area.
void KeepOnWorkArea(const ScreenRect& area, OuterSize size) {
  const ScreenPoint at = Host().Position();
  const ScreenPoint placed = PlaceOnWorkArea(at, size.width, size.height, area);
  if (placed != at) Host().MoveTo(placed);
}

}  // namespace

ReadResult WindowModel::ReadProperty(UnitId unit, PropertyId property) {
  ReadResult result;
  const UnitRecord* record = FindUnit(unit);
  if (record == nullptr) return result;
  if (IsSizeProperty(record->unit_class, property)) {
    const OuterSize size = ShownSize();
    result.integer = property == kPropertyWidth ? size.width : size.height;
  } else if (IsTextProperty(record->unit_class, property)) {
    result.text = texts_.Read(*record);
    // Withheld by its address, which no other read may share.
    if (reloading_ && changed_at_reload_.contains(unit)) {
      result.text = TextOfItsOwn(result.text);
      Withhold(result.text);
    }
  }
  return result;
}

void WindowModel::LoadBegins(bool again) {
  // The start's boxes hold the layout's texts: what a later load compares
  // with, where the start could not read the file. A later load decides
  // what has changed before it writes anything.
  if (!again) NoteLoadedTexts();
  changed_at_reload_.clear();
  if (again) {
    for (const UnitRecord& record : layout_.units) {
      if (ChangedSinceLoad(record)) changed_at_reload_.insert(record.unit);
    }
  }
  loading_ = true;
  reloading_ = again;
  resized_during_load_ = false;
  if (!again) {
    // The window's size as the window system has it, or the one the core
    // gave it that is still on its way there (the frame came, a window
    // manager applies sizes later): either is none of the user's doing.
    sizes_as_load_began_ = {Host().Size()};
    if (SizeAwaited()) sizes_as_load_began_.push_back(*given_);
  }
}

void WindowModel::LoadEnds(bool loaded) {
  loading_ = false;
  reloading_ = false;
  sizes_as_load_began_.clear();
  if (!loaded) return;
  NoteLoadedTexts();
  size_changed_since_load_ = false;
}

void WindowModel::NoteLoadedTexts() {
  loaded_texts_.clear();
  for (const UnitRecord& record : layout_.units) {
    if (record.unit_class != UnitClass::kEditBox) continue;
    loaded_texts_[record.unit] = texts_.HashOf(record);
  }
}

bool WindowModel::ChangedSinceLoad(const UnitRecord& record) {
  if (record.unit_class == UnitClass::kWindow) return size_changed_since_load_;
  if (record.unit_class != UnitClass::kEditBox) return false;
  const auto loaded = loaded_texts_.find(record.unit);
  if (loaded == loaded_texts_.end()) return false;
  return texts_.HashOf(record) != loaded->second;
}

void WindowModel::WriteProperty(UnitId unit, PropertyId property, PropertyValue value) {
  const UnitRecord* record = FindUnit(unit);
  if (record == nullptr) return;
  // The window's caption and icon show what the boxes hold: they follow the
  // boxes, and a value from a box the user changed is withheld.
  const bool size_side = IsSizeProperty(record->unit_class, property);
  const bool box_text =
      record->unit_class == UnitClass::kEditBox && IsTextProperty(record->unit_class, property);
  if (reloading_ && (((size_side || box_text) && changed_at_reload_.contains(unit)) ||
                     Withheld(value.text) || Withheld(value.block))) {
    return;
  }
  if (size_side && !loading_) size_changed_since_load_ = true;
  // The window system sizes the window while a handler runs (an X11 window
  // manager applies a drag of the user's at once): a size that is no longer
  // the one the load began with is the user's, and wins over the stored one.
  if (size_side && loading_ && !sizes_as_load_began_.empty()) {
    // A unit either way is the rounding of a scaled screen, not a drag.
    const OuterSize now = Host().Size();
    resized_during_load_ = std::none_of(
        sizes_as_load_began_.begin(), sizes_as_load_began_.end(), [&](const OuterSize& size) {
          return std::abs(now.width - size.width) <= 1 && std::abs(now.height - size.height) <= 1;
        });
    sizes_as_load_began_.clear();
  }
  if (size_side && resized_during_load_ && loading_) return;
  if (IsSizeProperty(record->unit_class, property)) {
    const std::optional<ScreenRect> area = Host().WorkArea();
    const std::optional<OuterSize> smallest = Host().SmallestOuterSize();
    const auto of = [](const auto& limit, auto member) {
      return limit ? std::optional<std::int32_t>((*limit).*member) : std::nullopt;
    };
    const bool width = property == kPropertyWidth;
    const std::optional<std::int32_t> smallest_side =
        width ? of(smallest, &OuterSize::width) : of(smallest, &OuterSize::height);
    const std::optional<std::int32_t> area_side =
        width ? of(area, &ScreenRect::width) : of(area, &ScreenRect::height);
    // The other side stays as the program reads it, which may still be on
    // its way to the window.
    OuterSize size = ShownSize();
    (width ? size.width : size.height) = LimitOuterSize(value.integer, smallest_side, area_side);
    GiveSize(size);
    if (area) KeepOnWorkArea(*area, ShownSize());
    const OuterSize taken = ShownSize();
    SizeOutcome outcome = SizeOutcome::kTaken;
    if ((width ? taken.width : taken.height) != value.integer) {
      outcome = LimitedOnlyByWorkArea(value.integer, smallest_side, area_side)
                    ? SizeOutcome::kLimitedByScreen
                    : SizeOutcome::kNotTaken;
    }
    events_.SizeWritten(property, outcome);
  } else if (IsTextProperty(record->unit_class, property)) {
    texts_.Write(*record, value.text);
  } else if (record->unit_class == UnitClass::kWindow && property == kPropertyIcon) {
    Host().ShowIcon(value.block == nullptr ? nullptr : BlockBytes(value.block),
                    BlockCount(value.block));
  }
}

void WindowModel::OpenDialog(UnitId dialog) {
  const UnitRecord* record = FindUnit(dialog);
  if (record == nullptr || record->unit_class != UnitClass::kCommonDialog) return;
  // The layout's texts are GBK; the dialog shows them as characters.
  const auto shown = [](const char* gbk) { return GbkToUtf16(OrEmpty(gbk)).value_or(u""); };
  const auto names = [&](const char* gbk) { return Utf16ToUtf8Lenient(shown(gbk)); };
  const DialogTexts no_texts{};
  const DialogTexts& own = record->dialog_texts != nullptr ? *record->dialog_texts : no_texts;
  const std::string layout_filter = GbkToCodePageBestFit(OrEmpty(record->filter));
  const std::vector<FileTypeFilter> filters =
      OpenDialogFilters(layout_filter, Host().IconFileTypes(),
                        {names(own.layout_types), names(own.picture_types), names(own.all_files)});
  // The file name is a text the program holds; the dialog starts in the
  // folder of the path it names and gives back the chosen path's characters.
  const std::vector<std::string> current =
      PathReadings(texts_.DialogFileName(dialog), texts_.DialogFileReading(dialog));
  std::optional<std::u16string> chosen = Host().ChooseFile(
      shown(own.title),
      DialogStartFolder(current,
                        Decode(texts_.DialogFileName(dialog), texts_.DialogFileReading(dialog))),
      filters);
  // Nothing chosen reads as the layout's file name again.
  texts_.SetDialogFileName(
      dialog, chosen ? HoldTyped(*chosen)
                     : HeldText{GbkToCodePageBestFit(record->InitialText()), CodePageReading()});
}

}  // namespace runtime
