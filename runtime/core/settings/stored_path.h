// Paths the program holds as texts (the icon path, the chosen file) are in
// the code page its texts are stored in, which need not be the one the
// file layer takes (UTF-8 on Linux, the ANSI code page on Windows).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/settings/settings_session.h"

namespace runtime {

// The file-layer paths a path text may name, most likely first: its bytes as
// they are, then the text as the stored-text rule reads it, then as the
// other code page reads it. Readings that are the same are given once.
std::vector<std::string> PathReadings(std::string_view text, const SettingsSession& session);

// The characters a path text names, as it is shown.
std::u16string PathCharacters(std::string_view text, const SettingsSession& session);

// A chosen file's path as a text the program holds, in the settings file's
// code page where that carries it and reads back as it is; else UTF-8.
std::string StoredPathText(std::u16string_view path, SettingsSession& session);

// The whole file a path text names, read as ReadWholeFile reads it.
ByteBlock* ReadWholeFile(const char* path, SettingsSession& session);

}  // namespace runtime
