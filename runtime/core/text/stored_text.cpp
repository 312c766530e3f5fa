#include "runtime/core/text/stored_text.h"

#include <algorithm>

#include "runtime/core/text/oddities.h"
#include "runtime/runtime.h"
#include "runtime/support/ascii.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace runtime {
namespace {

bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool IsGbkLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// GBK's byte structure over a whole text, as fast as memory: a lead byte
// from 0x81 to 0xFE takes a trail from 0x40 to 0xFE but 0x7F; 0x80 is the
// euro sign on its own, 0xFF nothing. What the table does not assign is
// left to the converter, which sees the judged part.
bool GbkStructureIsValid(std::string_view text) {
  for (std::size_t at = FindNonAscii(text); at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == 0xFF) return false;
    if (byte == 0x80) {
      at = FindNonAscii(text, at + 1);
      continue;
    }
    if (at + 1 == text.size()) return false;
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
    at = FindNonAscii(text, at + 2);
  }
  return true;
}

bool LegacyIsValid(std::string_view text) {
  if (LegacyIsGbk()) return GbkStructureIsValid(text);
  return LegacyToUtf16(text).has_value();
}

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The part of a text both readings are judged on: from the start of the
// word that holds the first byte outside ASCII (at most a few letters of
// it), at most kJudgedBytes past that byte, ending where a character of
// neither reading is cut.
struct Judged {
  std::string_view part;
  bool latin_before = false;  // an ASCII letter stands before the part
};

Judged JudgedPart(std::string_view text, std::size_t first_non_ascii) {
  // The word's last few letters say all its start does: the script before.
  constexpr std::size_t kWordStartLooked = 16;
  std::size_t begin = first_non_ascii;
  while (begin > 0 && first_non_ascii - begin < kWordStartLooked &&
         IsAsciiLetterOrDigit(text[begin - 1])) {
    --begin;
  }
  Judged judged;
  judged.latin_before =
      std::any_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(begin),
                  [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
  // Walk GBK's characters, and end at one that also starts a UTF-8 one.
  std::size_t end = first_non_ascii;
  const std::size_t limit = first_non_ascii + kJudgedBytes;
  while (end < text.size()) {
    const auto byte = static_cast<unsigned char>(text[end]);
    if (end >= limit && !IsUtf8Continuation(byte)) break;
    end += IsGbkLead(byte) && end + 1 < text.size() ? 2 : 1;
  }
  judged.part = text.substr(begin, std::min(end, text.size()) - begin);
  return judged;
}

// A letter of an earlier word stands for the ASCII letters before the part.
void AddLatinBefore(OddityCount& count, bool latin_before) {
  if (!latin_before) return;
  count.Add(U'a');
  count.Add(U' ');
}

int Utf8Oddities(std::string_view part, bool latin_before) {
  OddityCount count(false);
  AddLatinBefore(count, latin_before);
  const std::u16string wide = Utf8ToUtf16Lenient(part);
  for (std::size_t at = 0; at < wide.size(); ++at) {
    char32_t c = wide[at];
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < wide.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++at] - 0xDC00);
    }
    count.Add(c);
  }
  return count.Total();
}

// nullopt where the converter finds the part invalid.
std::optional<int> LegacyOddities(std::string_view part, bool latin_before) {
  const std::optional<std::u16string> wide = LegacyToUtf16(part);
  if (!wide) return std::nullopt;
  OddityCount count(true);
  AddLatinBefore(count, latin_before);
  // Each character outside ASCII took two bytes, but the euro sign; the
  // first is the row. Another code page than GBK has no rows.
  const bool gbk = LegacyIsGbk();
  std::size_t at = 0;
  for (const char16_t unit : *wide) {
    const auto byte = at < part.size() ? static_cast<unsigned char>(part[at]) : 0;
    const bool pair = gbk && IsGbkLead(byte);
    const auto trail = pair && at + 1 < part.size() ? static_cast<unsigned char>(part[at + 1]) : 0;
    const bool gb2312 = pair && byte >= 0xA1 && byte <= 0xF7 && trail >= 0xA1;
    count.Add(unit, pair ? byte : -1, gbk && unit >= 0x80 && !gb2312);
    at += pair ? 2 : 1;
  }
  return count.Total();
}

}  // namespace

FileMark MarkOfFile(std::string_view file) {
  if (file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF")) return FileMark::kUtf16;
  return file.starts_with("\xEF\xBB\xBF") ? FileMark::kUtf8 : FileMark::kNone;
}

TextReading ReadingOf(std::string_view text, FileMark mark) {
  if (mark == FileMark::kUtf16) return TextReading::kUtf8;
  const std::size_t first = FindNonAscii(text);
  // ASCII reads the same either way.
  if (first == std::string_view::npos) return TextReading::kLegacy;
  if (!IsValidUtf8(text.substr(first))) return TextReading::kLegacy;
  if (mark == FileMark::kUtf8) return TextReading::kUtf8;
  if (!LegacyIsValid(text.substr(first))) return TextReading::kUtf8;
  const Judged judged = JudgedPart(text, first);
  const std::optional<int> legacy = LegacyOddities(judged.part, judged.latin_before);
  if (!legacy) return TextReading::kUtf8;
  return Utf8Oddities(judged.part, judged.latin_before) < *legacy ? TextReading::kUtf8
                                                                  : TextReading::kLegacy;
}

TextReading ReadingOfText(const char* text) {
  if (const std::optional<TextReading> noted = NotedReading(text)) return *noted;
  return ReadingOf(OrEmpty(text), FileMark::kNone);
}

std::u16string Decode(std::string_view text, TextReading reading) {
  if (IsAscii(text)) return std::u16string(text.begin(), text.end());
  return reading == TextReading::kUtf8 ? Utf8ToUtf16Lenient(text) : LegacyToUtf16Lenient(text);
}

bool DecodesExactly(std::string_view text, TextReading reading) {
  const std::size_t first = FindNonAscii(text);
  if (first == std::string_view::npos) return true;
  if (reading == TextReading::kUtf8) return IsValidUtf8(text.substr(first));
  return LegacyToUtf16(text.substr(first)).has_value();
}

DecodedPrefix DecodePrefix(std::string_view text, TextReading reading, std::size_t units) {
  // No character takes less than a byte.
  if (text.size() <= units) return {Decode(text, reading), text.size()};
  std::size_t bytes = 0;
  if (reading == TextReading::kUtf8) {
    bytes = Utf8BytesForUnits(text, units);
    return {Utf8ToUtf16Lenient(text.substr(0, bytes)), bytes};
  }
  // A lead byte and its trail make one character, as in GBK.
  for (std::size_t counted = 0; bytes < text.size() && counted < units; ++counted) {
    const bool pair = static_cast<unsigned char>(text[bytes]) >= 0x81 && bytes + 1 < text.size();
    bytes += pair ? 2 : 1;
  }
  std::u16string decoded = LegacyToUtf16Lenient(text.substr(0, bytes));
  decoded.resize(Utf16PrefixLength(decoded, units));
  return {std::move(decoded), bytes};
}

namespace {

using Pieces = std::span<const std::u16string_view>;

// Each piece converted, then joined; nullopt where a piece cannot be.
template <typename Convert>
std::optional<std::string> Joined(Pieces pieces, Convert convert) {
  std::string joined;
  for (std::u16string_view piece : pieces) {
    std::optional<std::string> part = convert(piece);
    if (!part) return std::nullopt;
    if (joined.empty()) {
      joined = *std::move(part);
    } else {
      joined += *part;
    }
  }
  return joined;
}

std::optional<std::string> Utf8Of(std::u16string_view piece) {
  std::string utf8 = Utf16ToUtf8Lenient(piece);
  // An unpaired surrogate would not come back.
  if (utf8.find("\xEF\xBF\xBD") != std::string::npos &&
      piece.find(u'\uFFFD') == std::u16string_view::npos) {
    return std::nullopt;
  }
  return utf8;
}

}  // namespace

std::optional<std::string> EncodeIn(TextReading reading, Pieces pieces) {
  if (pieces.empty()) return std::string();
  if (reading == TextReading::kLegacy) return Joined(pieces, Utf16ToLegacy);
  return Joined(pieces, Utf8Of);
}

HeldText HoldTyped(Pieces pieces) {
  if (std::all_of(pieces.begin(), pieces.end(),
                  [](std::u16string_view piece) { return IsAscii(piece); })) {
    HeldText held;  // the same in every code page
    for (std::u16string_view piece : pieces) held.bytes.append(piece.begin(), piece.end());
    return held;
  }
  const TextReading ansi = AnsiIsUtf8() ? TextReading::kUtf8 : TextReading::kLegacy;
  if (ansi == TextReading::kLegacy) {
    if (std::optional<std::string> legacy = Joined(pieces, Utf16ToLegacy)) {
      return {*std::move(legacy), TextReading::kLegacy};
    }
  }
  return {*Joined(pieces,
                  [](std::u16string_view piece) {
                    return std::optional<std::string>(Utf16ToUtf8Lenient(piece));
                  }),
          TextReading::kUtf8};
}

}  // namespace runtime
