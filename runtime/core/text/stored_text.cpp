#include "runtime/core/text/stored_text.h"

#include <algorithm>
#include <optional>

#include "runtime/core/text/ascii.h"
#include "runtime/core/text/code_page.h"
#include "runtime/core/text/plausibility.h"
#include "runtime/core/text/unicode.h"

namespace runtime {
namespace {

// A decision looks at this much of a text: enough for any caption, and a
// text of many megabytes costs no more than a short one.
constexpr std::size_t kSampleBytes = 4096;

// The sample of a text, cut before a UTF-8 sequence the cut would split.
std::string_view Sample(std::string_view text) {
  if (text.size() <= kSampleBytes) return text;
  std::size_t end = kSampleBytes;
  for (std::size_t back = 0; back < 3 && end > 0; ++back) {
    const auto byte = static_cast<unsigned char>(text[end - 1]);
    if ((byte & 0xC0) == 0x80) {
      --end;
      continue;
    }
    if (byte >= 0xC0) --end;  // a lead byte whose sequence the cut splits
    break;
  }
  return text.substr(0, end);
}

std::optional<std::u16string> LegacySample(std::string_view sample, bool cut) {
  if (auto wide = LegacyToUtf16(sample)) return wide;
  // The cut may have split a double-byte character.
  if (cut && !sample.empty()) return LegacyToUtf16(sample.substr(0, sample.size() - 1));
  return std::nullopt;
}

}  // namespace

StoredCodePage CodePageOf(std::string_view text, const CodePageEvidence& evidence) {
  const std::string_view sample = Sample(text);
  if (IsAscii(sample)) return StoredCodePage::kGbk;
  // Shown with substitutes where it is not GBK either.
  if (!IsValidUtf8(sample)) return StoredCodePage::kGbk;
  // The file's byte order mark decides for every text that is valid UTF-8.
  if (evidence.utf16_file || evidence.utf8_bom) return StoredCodePage::kUtf8;
  const std::optional<std::u16string> legacy = LegacySample(sample, sample.size() < text.size());
  if (!legacy) return StoredCodePage::kUtf8;
  // Valid in both: the reading that looks more like what a person wrote,
  // judged on the text alone, so a text reads the same whatever the file's
  // other lines hold; a tie goes to GBK.
  const double utf8_cost = ReadingCost(Utf8ToUtf16Lenient(sample));
  const double legacy_cost = ReadingCost(*legacy) + GbkRowCost(sample);
  return utf8_cost < legacy_cost ? StoredCodePage::kUtf8 : StoredCodePage::kGbk;
}

std::u16string DecodeStored(std::string_view text, const CodePageEvidence& evidence) {
  if (IsAscii(text)) return std::u16string(text.begin(), text.end());
  return CodePageOf(text, evidence) == StoredCodePage::kUtf8 ? Utf8ToUtf16Lenient(text)
                                                             : LegacyToUtf16Lenient(text);
}

DecodedPrefix DecodeStoredPrefix(std::string_view text, const CodePageEvidence& evidence,
                                 std::size_t units) {
  // No character takes less than a byte.
  if (text.size() <= units) return {DecodeStored(text, evidence), text.size()};
  std::size_t bytes = 0;
  if (CodePageOf(text, evidence) == StoredCodePage::kUtf8) {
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

bool AllAscii(Pieces pieces) {
  return std::all_of(pieces.begin(), pieces.end(),
                     [](std::u16string_view piece) { return IsAscii(piece); });
}

std::size_t UnitCount(Pieces pieces) {
  std::size_t units = 0;
  for (std::u16string_view piece : pieces) units += piece.size();
  return units;
}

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

std::optional<std::string> Utf8Of(std::u16string_view piece) { return Utf16ToUtf8Lenient(piece); }

}  // namespace

std::optional<std::string> EncodeIn(StoredCodePage code_page, Pieces pieces) {
  if (pieces.empty()) return std::string();
  if (code_page == StoredCodePage::kGbk) return Joined(pieces, Utf16ToLegacy);
  std::string utf8 = *Joined(pieces, Utf8Of);
  // An unpaired surrogate would not come back.
  if (utf8.find("\xEF\xBF\xBD") != std::string::npos &&
      std::none_of(pieces.begin(), pieces.end(), [](std::u16string_view piece) {
        return piece.find(u'\uFFFD') != std::u16string_view::npos;
      })) {
    return std::nullopt;
  }
  return utf8;
}

TypedForm EncodeForStore(Pieces pieces, const CodePageEvidence& evidence) {
  if (AllAscii(pieces)) {
    TypedForm form;  // the same in every code page
    form.bytes.reserve(UnitCount(pieces));
    for (std::u16string_view piece : pieces) form.bytes.append(piece.begin(), piece.end());
    return form;
  }
  std::string utf8 = *Joined(pieces, Utf8Of);
  // Behind the byte order mark, UTF-8 reads as UTF-8.
  if (evidence.utf16_file || evidence.utf8_bom) return {std::move(utf8)};
  std::optional<std::string> legacy = EncodeIn(StoredCodePage::kGbk, pieces);
  const bool legacy_reads_back = legacy && CodePageOf(*legacy, evidence) == StoredCodePage::kGbk;
  const bool utf8_reads_back = CodePageOf(utf8, evidence) == StoredCodePage::kUtf8;
  if (evidence.code_page == StoredCodePage::kGbk || !utf8_reads_back) {
    if (legacy_reads_back) return {*std::move(legacy)};
  }
  // UTF-8 that a file without the mark would read as GBK needs the mark.
  return {std::move(utf8), !utf8_reads_back};
}

}  // namespace runtime
