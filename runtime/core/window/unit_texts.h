// The texts of the window and its controls as the program sees them, kept
// once in the core for every backend: what the program (or the layout) wrote
// reads back byte for byte, even bytes no code page decodes, with the
// reading it came with, until the user edits an edit box; from then on the
// box reads as what was typed, held as stored_text.h's HoldTyped holds it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/text/stored_text.h"
#include "runtime/layout.h"
#include "runtime/runtime.h"
#include "runtime/window_host.h"

namespace runtime {

class UnitTexts {
 public:
  // The layout's texts, in the run time's code page.
  explicit UnitTexts(const WindowLayout& layout);

  // The text for the program; null for a unit without that text property.
  // A long text the program wrote is handed out as the bytes held here; an
  // edited box's text is made for the read and not kept, so a text of
  // megabytes is held once more only while it is read.
  OwnedText Read(const UnitRecord& record);
  // An absent text is stored as the empty one; the backend is told to show it.
  void Write(const UnitRecord& record, const char* text);
  // A hash of the bytes Read would give, made without a copy of a text
  // the program wrote (a caption may be megabytes long).
  std::size_t HashOf(const UnitRecord& record);
  void Edited(UnitId box);
  // The rest of a long text the box does not show, as the user's edits
  // leave it; see the reports in window_host.h. An edit of the user's
  // replaces all the box showed, and the rest with it, when all it showed
  // was selected as the edit began or the edit leaves the box empty; the
  // backends only report the selection and the edits.
  void Selected(UnitId box, BoxSelection selection);
  void UserEdited(UnitId box, bool left_empty);
  void Overflowed(UnitId box, std::u16string_view overflow);
  std::u16string LongPaste(UnitId box, std::u16string_view before, std::u16string_view pasted,
                           std::u16string_view after);
  // The dialog's file name, kept here too; the backend never stores it.
  const std::string& DialogFileName(UnitId dialog);
  TextReading DialogFileReading(UnitId dialog);
  void SetDialogFileName(UnitId dialog, HeldText name);

 private:
  struct UnitText {
    // Shared between units that hold the same long text (a caption both in
    // its box and in the title bar): it is held once.
    std::shared_ptr<const std::string> bytes = std::make_shared<const std::string>();
    TextReading reading = TextReading::kLegacy;
    bool edited = false;  // the user typed into the box since the last write
    // Where the part of a long text the box was not given starts, in bytes.
    std::size_t unshown_from = std::string::npos;
    // What typing or a long paste pushed past what the box shows, kept
    // unseen after it.
    std::u16string unseen;
    // The user replaced or emptied all the box showed since the program
    // wrote its text: the part it was not given is gone too.
    bool replaced_whole = false;
    // The user's selection covers all the box shows, for the next edit.
    bool all_selected = false;
  };
  void ReplacedWhole(UnitText& text);
  // A text as the program or the layout wrote it: not edited, all shown.
  static UnitText WrittenText(std::string bytes, TextReading reading);
  // The bytes as another unit holds them already, or a copy of their own.
  std::shared_ptr<const std::string> Held(std::string_view bytes) const;
  static HeldText EditedText(const UnitRecord& record, const UnitText& stored);

  std::map<UnitId, UnitText> texts_;
};

}  // namespace runtime
