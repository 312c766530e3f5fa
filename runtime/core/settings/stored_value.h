// How a text the program holds is written into a settings file so that the
// file gives it back as it was meant, in the program and in the platform's
// own profile functions on the system that wrote it.
// - An item already holding the text's very bytes keeps them.
// - A UTF-16 file takes every text; a file with a UTF-8 byte order mark
//   takes it in UTF-8.
// - A file without a mark takes it in the system's ANSI code page (on
//   Linux GBK, as a Chinese Windows writes it) where that carries it and
//   the bytes read back in it.
// - Otherwise the file becomes UTF-16LE with its mark, the one Unicode form
//   Windows' profile functions read; every value keeps its meaning. Where a
//   line cannot be converted without loss (bytes neither code page reads),
//   the file keeps its form and takes the text's bytes as they are.
#pragma once

#include <string_view>

#include "runtime/core/settings/profile_format.h"
#include "runtime/core/values/text_reading.h"

namespace runtime {

ProfileDocument::WriteOutcome WriteMeaning(ProfileDocument& document, std::string_view section,
                                           std::string_view key, std::string_view value,
                                           TextReading reading);

// Each text of a file without a mark, as the stored-text rule reads it;
// nullopt where it has bytes its reading cannot decode.
std::optional<std::u16string> DecodeExactly(std::string_view text);

}  // namespace runtime
