#include "runtime/core/settings/stored_value.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/text/stored_text.h"
#include "runtime/support/ascii.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace runtime {
namespace {

using Outcome = ProfileDocument::WriteOutcome;

std::optional<std::string> InReading(std::u16string_view meaning, TextReading reading) {
  const std::array<std::u16string_view, 1> pieces{meaning};
  return EncodeIn(reading, pieces);
}

std::optional<std::u16string> Exactly(std::string_view text, TextReading reading) {
  if (!DecodesExactly(text, reading)) return std::nullopt;
  return Decode(text, reading);
}

// What a file without a mark is written in, from what it holds besides
// the item being written.
enum class Form { kAscii, kUtf8, kLegacy, kMixed };

Form FormOf(const ProfileDocument::Surroundings& rest) {
  if (!rest.has_non_ascii) return Form::kAscii;
  // Where Windows reads the file in a legacy code page, a file is taken for
  // UTF-8 only beyond doubt: its lines may be converted as UTF-8.
  if (OthersReadFilesInAnsi() && !AnsiIsUtf8()) {
    if (rest.SurelyUtf8()) return Form::kUtf8;
    return rest.valid_legacy ? Form::kLegacy : rest.valid_utf8 ? Form::kUtf8 : Form::kMixed;
  }
  if (rest.valid_utf8 && rest.valid_legacy) {
    if (rest.likelier == Likelier::kUtf8) return Form::kUtf8;
    if (rest.likelier == Likelier::kLegacy) return Form::kLegacy;
    // Text that could be either is taken as the system's readers take it.
    return Form::kUtf8;
  }
  if (rest.valid_utf8) return Form::kUtf8;
  return rest.valid_legacy ? Form::kLegacy : Form::kMixed;
}

// The ways a text may go into a file without a mark, tried in the order the
// file's form and its readers ask for.
enum class Way {
  kUtf8,            // the text in UTF-8
  kLegacy,          // the text in the legacy code page
  kUnicodeAsAnsi,   // the file UTF-16LE, other lines as the ANSI code page reads them
  kUnicodeAsUtf8,   // the file UTF-16LE, other lines read as UTF-8
  kUnicodeAsLegacy  // the file UTF-16LE, other lines read in the legacy code page
};

using Ways = std::vector<Way>;

Ways WaysFor(Form form) {
  if (!OthersReadFilesInAnsi()) {
    // Linux: programs and editors read UTF-8; a file from a Chinese
    // Windows stays in its code page.
    switch (form) {
      case Form::kAscii:
        return {Way::kUtf8, Way::kLegacy, Way::kUnicodeAsLegacy};
      case Form::kLegacy:
        return {Way::kLegacy, Way::kUnicodeAsLegacy, Way::kUtf8};
      case Form::kUtf8:
      case Form::kMixed:
        return {Way::kUtf8, Way::kLegacy};
    }
  }
  if (AnsiIsUtf8()) {
    // Windows at 65001 reads every file without a mark as UTF-8. One in
    // another code page cannot convert as it reads it without losing its
    // lines, so it keeps its form.
    switch (form) {
      case Form::kAscii:
      case Form::kUtf8:
        return {Way::kUtf8, Way::kUnicodeAsUtf8};
      case Form::kLegacy:
      case Form::kMixed:
        return {Way::kUtf8, Way::kLegacy};
    }
  }
  // Windows at a legacy ANSI code page. A UTF-8 file is never made a mix:
  // as UTF-16LE, editors read every line as before and the profile
  // functions read the program's values as typed.
  switch (form) {
    case Form::kUtf8:
      return {Way::kUnicodeAsUtf8, Way::kUtf8};
    case Form::kAscii:
    case Form::kLegacy:
    case Form::kMixed:
      break;
  }
  return {Way::kLegacy, Way::kUnicodeAsAnsi, Way::kUtf8};
}

}  // namespace

Outcome WriteMeaning(ProfileDocument& document, std::string_view section, std::string_view key,
                     std::string_view value, TextReading reading,
                     const ProfileDocument::ItemFilter& ours_given) {
  const ProfileDocument::ItemFilter ours =
      ours_given ? ours_given : [&](std::string_view in_section, std::string_view in_key) {
        return ProfileDocument::NameMatches(in_section, section) &&
               ProfileDocument::NameMatches(in_key, key);
      };
  // A value the item already holds stays as it is, byte for byte; asked
  // first, so that a long caption saved back unchanged is not decoded.
  if (document.Holds(section, key, value)) {
    return document.Write(section, key, value);
  }
  // Our own values convert as the program reads them; the rest as the mark
  // says their writer wrote them.
  const auto as_read = [&](TextReading others) {
    return [&document, others](std::string_view text, std::size_t our_value) {
      if (our_value != std::string::npos) {
        return Exactly(text, document.ReadingOf(text, our_value));
      }
      return Exactly(text, others);
    };
  };
  if (OthersReadFilesInAnsi() && document.MarkHidesFirstLine()) {
    document.ConvertToUtf16(
        [&](std::string_view text, std::size_t) {
          return Exactly(text, ReadingOf(text, FileMark::kUtf8));
        },
        ours);
  }
  // ASCII reads the same everywhere; bytes the reading cannot decode have
  // no meaning to keep but their bytes.
  if (IsAscii(value) || !DecodesExactly(value, reading)) {
    return document.Write(section, key, value);
  }
  const std::u16string meaning = Decode(value, reading);
  if (document.Mark() != FileMark::kNone) {
    return document.Write(section, key, *InReading(meaning, TextReading::kUtf8));
  }
  const std::optional<ProfileDocument::Item> stored = document.Find(section, key);
  const ProfileDocument::Surroundings rest =
      stored ? document.SurroundingsOf(stored->offset, stored->value.size())
             : document.SurroundingsOf(std::string::npos, 0);
  const auto reads_back = [&](std::string_view bytes, TextReading as) {
    return ReadingInFile(bytes, [&] { return ProfileDocument::ReadingToldBy(rest); }) == as;
  };
  // The file's form counts the item's own value, which tells the code page
  // its file was written in as well as any other.
  const Form form = FormOf(stored ? ProfileDocument::Including(rest, stored->value) : rest);
  for (const Way way : WaysFor(form)) {
    switch (way) {
      case Way::kUtf8:
      case Way::kLegacy: {
        const TextReading as = way == Way::kUtf8 ? TextReading::kUtf8 : TextReading::kLegacy;
        const std::optional<std::string> bytes = InReading(meaning, as);
        if (bytes && reads_back(*bytes, as)) return document.Write(section, key, *bytes);
        break;
      }
      case Way::kUnicodeAsAnsi:
      case Way::kUnicodeAsUtf8:
      case Way::kUnicodeAsLegacy: {
        const TextReading others = way == Way::kUnicodeAsAnsi   ? AnsiReading()
                                   : way == Way::kUnicodeAsUtf8 ? TextReading::kUtf8
                                                                : TextReading::kLegacy;
        if (document.ConvertToUtf16(as_read(others), ours)) {
          return document.Write(section, key, *InReading(meaning, TextReading::kUtf8));
        }
        break;
      }
    }
  }
  // No form keeps it: its bytes as they are.
  return document.Write(section, key, value);
}

}  // namespace runtime
