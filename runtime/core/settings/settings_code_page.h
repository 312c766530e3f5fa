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

}  // namespace runtime
