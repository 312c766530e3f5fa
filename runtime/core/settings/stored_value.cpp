#include "runtime/core/settings/stored_value.h"

#include <array>
#include <optional>
#include <string>

#include "runtime/core/text/stored_text.h"
#include "runtime/support/ascii.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace runtime {
namespace {

std::optional<std::string> InReading(std::u16string_view meaning, TextReading reading) {
  const std::array<std::u16string_view, 1> pieces{meaning};
  return EncodeIn(reading, pieces);
}

}  // namespace

std::optional<std::u16string> DecodeExactly(std::string_view text) {
  const TextReading reading = ReadingOf(text, FileMark::kNone);
  if (!DecodesExactly(text, reading)) return std::nullopt;
  return Decode(text, reading);
}

ProfileDocument::WriteOutcome WriteMeaning(ProfileDocument& document, std::string_view section,
                                           std::string_view key, std::string_view value,
                                           TextReading reading) {
  // ASCII reads the same everywhere.
  if (IsAscii(value)) return document.Write(section, key, value);
  // A value the item already holds stays as it is, byte for byte; asked
  // first, so that a long caption saved back unchanged is not decoded.
  // Bytes the reading cannot decode have no meaning to keep but their bytes.
  if (document.Holds(section, key, value) || !DecodesExactly(value, reading)) {
    return document.Write(section, key, value);
  }
  const FileMark mark = document.Mark();
  if (mark != FileMark::kNone) {
    if (reading == TextReading::kUtf8) return document.Write(section, key, value);
    return document.Write(section, key, *InReading(Decode(value, reading), TextReading::kUtf8));
  }
  const TextReading ansi = AnsiIsUtf8() ? TextReading::kUtf8 : TextReading::kLegacy;
  if (reading == ansi && ReadingOf(value, FileMark::kNone) == ansi) {
    return document.Write(section, key, value);
  }
  const std::u16string meaning = Decode(value, reading);
  if (std::optional<std::string> in_ansi = InReading(meaning, ansi)) {
    if (ReadingOf(*in_ansi, FileMark::kNone) == ansi) return document.Write(section, key, *in_ansi);
  }
  // Windows' profile functions read no other Unicode form.
  if (!document.ConvertToUtf16(DecodeExactly)) return document.Write(section, key, value);
  return document.Write(section, key, *InReading(meaning, TextReading::kUtf8));
}

}  // namespace runtime
