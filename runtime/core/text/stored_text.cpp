#include "runtime/core/text/stored_text.h"

#include <algorithm>

#include "runtime/core/text/text_likelihood.h"
#include "runtime/runtime.h"
#include "runtime/support/ascii.h"
#include "runtime/support/byte_forms.h"
#include "runtime/support/byte_order_mark.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace runtime {
namespace {

bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// GBK's byte structure comes from the text's one scan; another legacy code
// page is the converter's to check.
bool LegacyIsValid(std::string_view text, const ByteForms& forms) {
  if (LegacyIsGbk()) return forms.gbk_structure;
  return LegacyToUtf16(text.substr(forms.first_non_ascii)).has_value();
}

// The part of a text both readings are judged on: from the ASCII character
// before its first byte outside ASCII (which tells what kind of run that
// byte follows), at most kJudgedBytes past that byte, ending where a
// character of neither reading is cut.
struct Judged {
  std::string_view part;
  bool reaches_end = false;
};

Judged JudgedPart(std::string_view text, std::size_t first_non_ascii) {
  const std::size_t begin = first_non_ascii == 0 ? 0 : first_non_ascii - 1;
  // Walk GBK's characters, and end at one that also starts a UTF-8 one.
  std::size_t end = first_non_ascii;
  const std::size_t limit = first_non_ascii + kJudgedBytes;
  while (end < text.size()) {
    const auto byte = static_cast<unsigned char>(text[end]);
    if (end >= limit && !IsUtf8Continuation(byte)) break;
    end += IsGbkLead(byte) && end + 1 < text.size() ? 2 : 1;
  }
  end = std::min(end, text.size());
  return {text.substr(begin, end - begin), end == text.size()};
}

// Where the two readings are about equally likely, the one the system's
// own functions read wins: within 2.5 bits (a factor of about six), the
// band in which the tuning texts' one- and two-character words of either
// code page cannot be told apart by their frequencies.
constexpr int kAboutEqual = kCostUnitsPerBit * 5 / 2;

}  // namespace

FileMark MarkOfFile(std::string_view file) {
  if (StartsWithUtf16Mark(file)) return FileMark::kUtf16;
  return file.starts_with(kUtf8Mark) ? FileMark::kUtf8 : FileMark::kNone;
}

Validity ValidityOf(std::string_view text) {
  const ByteForms forms = FormsOf(text);
  if (forms.first_non_ascii == std::string_view::npos) return {};
  return {forms.utf8, LegacyIsValid(text, forms)};
}

TextReading AnsiReading() { return AnsiIsUtf8() ? TextReading::kUtf8 : TextReading::kLegacy; }

Likelier JudgeWithoutMark(std::string_view text) {
  // Validity in both code pages in one pass over the text; what follows
  // looks at kJudgedBytes of it at most.
  const ByteForms forms = FormsOf(text);
  // ASCII reads the same either way.
  if (forms.first_non_ascii == std::string_view::npos) return Likelier::kLegacy;
  if (!forms.utf8) return Likelier::kLegacy;
  if (!LegacyIsValid(text, forms)) return Likelier::kUtf8;
  return Compare(CostsOfBoth(text, forms.first_non_ascii));
}

ReadingCosts CostsOfBoth(std::string_view text) { return CostsOfBoth(text, FindNonAscii(text)); }

ReadingCosts CostsOfBoth(std::string_view text, std::size_t first) {
  if (first == std::string_view::npos) return {};
  const Judged judged = JudgedPart(text, first);
  const std::optional<std::u16string> legacy = LegacyToUtf16(judged.part);
  // A character the legacy code page does not assign: no legacy text.
  if (!legacy) return {0, 1 << 24};
  // In another code page than GBK, the legacy reading is judged as any
  // language's text.
  const TextModel legacy_model = LegacyIsGbk() ? TextModel::kGbk : TextModel::kUtf8;
  return {CostOf(Utf8ToUtf16Lenient(judged.part), TextModel::kUtf8, judged.reaches_end),
          CostOf(*legacy, legacy_model, judged.reaches_end)};
}

Likelier Compare(ReadingCosts costs) {
  if (costs.legacy - costs.utf8 > kAboutEqual) return Likelier::kUtf8;
  if (costs.utf8 - costs.legacy > kAboutEqual) return Likelier::kLegacy;
  return Likelier::kAboutEqual;
}

TextReading ReadingOf(std::string_view text, FileMark mark) {
  if (mark == FileMark::kUtf16) return TextReading::kUtf8;
  if (mark == FileMark::kUtf8) {
    const ByteForms forms = FormsOf(text);
    return forms.first_non_ascii != std::string_view::npos && forms.utf8 ? TextReading::kUtf8
                                                                         : TextReading::kLegacy;
  }
  return ReadingInFile(text, [] { return std::optional<TextReading>(); });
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
