// How a stored text is read, and how a typed one is held. Settings values,
// box texts and paths are bytes, GBK (the settings format's own code page;
// on Windows the ANSI code page unless that is UTF-8) or UTF-8, which other
// programs and editors write. A text's reading depends on its bytes, the
// byte order mark of the file it came from and the system's ANSI code page,
// and on nothing else:
// - in a UTF-16 file every text is read as UTF-8 (the run time gives its
//   texts so); behind a UTF-8 mark, every text valid in UTF-8 is UTF-8;
// - otherwise a text valid in only one code page is read in that one;
// - where both readings are valid, the one more likely as real text wins
//   (see text_likelihood.h), judged from the ASCII character before the
//   text's first byte outside ASCII, over at most kJudgedBytes; where the
//   two are about equally likely, the system's ANSI code page wins (UTF-8
//   on a Windows whose code page is 65001, else GBK).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/core/values/text_reading.h"

namespace runtime {

enum class FileMark : std::uint8_t { kNone, kUtf8, kUtf16 };

FileMark MarkOfFile(std::string_view file);

// Enough for any caption; a text of many megabytes is judged as fast as a
// short one. Validity is checked over the whole text.
inline constexpr std::size_t kJudgedBytes = std::size_t{64} * 1024;

TextReading ReadingOf(std::string_view text, FileMark mark);

// UTF-8 on a Windows whose ANSI code page is 65001, else the legacy one.
TextReading AnsiReading();
// Whether they are valid in UTF-8 and in the legacy code page, in one pass.
struct Validity {
  bool utf8 = true;
  bool legacy = true;
};
Validity ValidityOf(std::string_view text);

// Which reading a text without a mark has by its own bytes: the one valid
// code page, or the likelier; kAboutEqual where the two are about equally
// likely and something else must decide.
enum class Likelier : std::uint8_t { kUtf8, kLegacy, kAboutEqual };
Likelier JudgeWithoutMark(std::string_view text);
// The costs of both readings of a text known to be valid in both, summed
// over several such texts and then compared with Compare.
struct ReadingCosts {
  int utf8 = 0;
  int legacy = 0;
};
ReadingCosts CostsOfBoth(std::string_view text);
// The same where the first byte outside ASCII is known.
ReadingCosts CostsOfBoth(std::string_view text, std::size_t first_non_ascii);
Likelier Compare(ReadingCosts costs);
// A text of a file without a mark, where its own bytes leave the two
// readings about equal: UTF-8 where the rest of its file is UTF-8 (valid
// only so, or likelier so), as the rest of a file tells what its writer
// wrote it in; else the system's ANSI code page.
// `rest` gives that reading of the rest of the file, or nullopt; it is
// asked only for such a text.
template <typename RestOfFile>
TextReading ReadingInFile(std::string_view text, RestOfFile rest) {
  switch (JudgeWithoutMark(text)) {
    case Likelier::kUtf8:
      return TextReading::kUtf8;
    case Likelier::kLegacy:
      return TextReading::kLegacy;
    case Likelier::kAboutEqual:
      break;
  }
  if (const std::optional<TextReading> told = rest()) return *told;
  return AnsiReading();
}
// The reading that travels with a text the run time handed out; a text it
// did not hand out is read as a file without a mark would read it.
TextReading ReadingOfText(const char* text);

// Bytes the reading cannot decode show as U+FFFD.
std::u16string Decode(std::string_view text, TextReading reading);
// Whether the text decodes in the reading without a substitute.
bool DecodesExactly(std::string_view text, TextReading reading);
// The start of a text, at most `units` UTF-16 units of it, decoded as
// Decode would decode the whole; and how many bytes that start took.
struct DecodedPrefix {
  std::u16string text;
  std::size_t bytes = 0;
};
DecodedPrefix DecodePrefix(std::string_view text, TextReading reading, std::size_t units);

// The text, given in pieces that split no character, in the reading's code
// page, or nullopt where that cannot carry it.
std::optional<std::string> EncodeIn(TextReading reading,
                                    std::span<const std::u16string_view> pieces);

// A text the user typed or chose, as the program holds it: in the system's
// ANSI code page where that carries it (on Linux GBK, as a Chinese Windows
// writes it), else UTF-8. Where and how it is stored is the settings
// engine's affair.
struct HeldText {
  std::string bytes;
  TextReading reading = TextReading::kLegacy;
};
HeldText HoldTyped(std::span<const std::u16string_view> pieces);
inline HeldText HoldTyped(std::u16string_view text) {
  return HoldTyped(std::span<const std::u16string_view>(&text, 1));
}

}  // namespace runtime
