// The texts of the window and its controls as the program sees them, kept
// once in the core for every backend: what the program (or the layout) wrote
// reads back byte for byte, even bytes no code page decodes, until the user
// edits an edit box; from then on the box reads as what was typed.
#pragma once

#include <string>

#include "runtime/core/window/layout.h"
#include "runtime/core/window/values.h"

namespace runtime {

// The layout's texts, in the run time's code page.
void ResetUnitTexts(const WindowLayout& layout);
// The text as the program's own copy; null for a unit without that text
// property. An edited box's text is made for the read and not kept, so a
// text of megabytes is held once more only while it is read.
OwnedText ReadUnitText(const UnitRecord& record);
// An absent text is stored as the empty one; the backend is told to show it.
void WriteUnitText(const UnitRecord& record, const char* text);
// The dialog's file name, kept here too; the backend never stores it.
std::string DialogFileName(UnitId dialog);
void SetDialogFileName(UnitId dialog, std::string name);

}  // namespace runtime
