// How the bytes of a text the program holds are read: in the legacy code
// page (GBK, the settings format's own; on Windows the ANSI code page
// unless that is UTF-8) or as UTF-8. It is decided once, where a text
// enters the program (read from a settings file, typed, chosen in the
// dialog), and travels with the text: it is noted for each text the run
// time hands out, until the text is released.
#pragma once

#include <cstdint>
#include <optional>

namespace runtime {

enum class TextReading : std::uint8_t { kLegacy, kUtf8 };

void NoteReading(const char* text, TextReading reading);
// nullopt for a text the run time did not hand out (a literal, a text the
// program built itself) or handed out without a reading.
std::optional<TextReading> NotedReading(const char* text);
// A value released: its address may be given to another text.
void ForgetReading(const void* value);

}  // namespace runtime
