// What the settings file says about the code page of its texts, kept from
// its last read or write for the texts shown and typed until the next one.
#pragma once

#include <string_view>

#include "runtime/core/text/stored_text.h"

namespace runtime {

CodePageEvidence EvidenceOfFile(std::string_view file);

// Before any read: a new file, GBK.
const CodePageEvidence& SettingsFileEvidence();
void NoteSettingsFile(std::string_view file);
void ForgetSettingsFile();

// Texts the user typed that are stored as UTF-8 and read so for certain only
// behind a UTF-8 byte order mark (EncodeForStore's needs_utf8_mark): shown as
// UTF-8, and a settings write of one adds the mark to its file. A few are
// remembered, by fingerprint, for the life of the window.
void NoteMeantAsUtf8(std::string_view text);
// The bytes of a typed text's stored form, noted where they are meant so.
std::string Remembered(TypedForm form);
bool MeantAsUtf8(std::string_view text);
// Whether a UTF-8 byte order mark put before the file leaves every text in
// it read as it is read now, but for texts meant as UTF-8, which it makes
// certain: no line reads as GBK.
bool TakesUtf8Mark(std::string_view file);
// The evidence to show `text` with: the settings file's, with the mark
// where the text was typed to be read behind one.
CodePageEvidence EvidenceToShow(std::string_view text);

}  // namespace runtime
