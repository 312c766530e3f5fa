// How a text the program holds is written into a settings file so that the
// file gives it back as it was meant, in the program and in what other
// programs read, and so that the file keeps its form.
// - An item already holding the text's very bytes keeps them; ASCII goes
//   in as it is.
// - A UTF-16 file takes every text. A file with a UTF-8 byte order mark
//   takes it in UTF-8; on Windows, whose profile functions take such a mark
//   for part of the first line, the file first becomes UTF-16LE with its
//   mark, every line keeping its characters.
// - A file without a mark keeps its form where it can: a UTF-8 file takes
//   UTF-8, a file in the legacy code page takes that. On Windows at a
//   legacy ANSI code page, where the profile functions read such a file in
//   that code page, a UTF-8 file, or a text the code page cannot carry,
//   makes the file UTF-16LE: other lines convert as those functions read
//   them (a UTF-8 file as UTF-8, as editors read it), the program's own
//   items as the program reads them. A text goes in only in a form that
//   reads back as it was meant (see ProfileDocument::ReadingOf).
#pragma once

#include <string_view>

#include "runtime/core/settings/profile_format.h"
#include "runtime/core/values/text_reading.h"

namespace runtime {

// `ours`: the items whose values the program reads and writes (their
// values convert as the program reads them); null: the item written alone.
ProfileDocument::WriteOutcome WriteMeaning(ProfileDocument& document, std::string_view section,
                                           std::string_view key, std::string_view value,
                                           TextReading reading,
                                           const ProfileDocument::ItemFilter& ours = nullptr);

}  // namespace runtime
