// The paths the file layer takes are UTF-8 on both systems: on Windows the
// ANSI code page cannot name every folder (Korean letters at code page 936),
// and a folder's 8.3 short name, the old way round it, is missing on the
// many volumes that switch short names off. UTF-8 carries every name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// nullopt for bytes that are not valid UTF-8.
std::optional<std::u16string> FilePathToUtf16(std::string_view path);
// nullopt for an unpaired surrogate, which UTF-8 cannot carry.
std::optional<std::string> Utf16ToFilePath(std::u16string_view path);

}  // namespace runtime
