// Paths the program holds as texts (the icon path, the chosen file) are in
// the reading that travels with them, which need not be the form the file
// layer takes (UTF-8 on both systems; see file_path_text.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/settings/settings_session.h"
#include "runtime/core/text/stored_text.h"

namespace runtime {

// The file-layer paths a path text may name, most likely first: its bytes as
// they are (as the run time's own paths come), its bytes as the system's
// code page reads them (as Windows' byte calls would open them), then its
// characters as its reading gives them. Readings that are the same are given
// once.
std::vector<std::string> PathReadings(std::string_view text, TextReading reading);
// The file-layer path of the text's characters as its reading gives them;
// the bytes as they are where the file layer cannot carry those.
std::string PathOfCharacters(std::string_view text, TextReading reading);

// Where a file the item calls have used is kept (file_redirect.h), as the
// run time works it out; nullopt for a file they have not used.
using PlaceOfFile = std::function<std::optional<std::string>(const std::string& path)>;
// The whole file a path text names, read as ReadWholeFile reads it.
ByteBlock* ReadWholeFile(const char* path, SettingsSession& session, const PlaceOfFile& place);

}  // namespace runtime
