// Paths the program holds as texts (the icon path, the chosen file) are in
// the reading that travels with them, which need not be the code page the
// file layer takes (UTF-8 on Linux, the ANSI code page on Windows).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/settings/settings_session.h"
#include "runtime/core/text/stored_text.h"

namespace runtime {

// The file-layer paths a path text may name, most likely first: its bytes as
// they are, then its characters as its reading gives them. Readings that are
// the same are given once.
std::vector<std::string> PathReadings(std::string_view text, TextReading reading);

// The whole file a path text names, read as ReadWholeFile reads it.
ByteBlock* ReadWholeFile(const char* path, SettingsSession& session);

}  // namespace runtime
