#include "runtime/core/text/stored_text.h"

#include <algorithm>
#include <bitset>
#include <optional>

#include "runtime/core/text/code_page.h"
#include "runtime/core/text/unicode.h"

namespace runtime {
namespace {

// A decision looks at this much of a text: enough for any caption, and a
// text of many megabytes costs no more than a short one.
constexpr std::size_t kSampleBytes = 4096;

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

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

// The hanzi of GB2312's two levels: the 3,755 most common characters, then
// 3,008 less common ones. Found by decoding their GBK byte pairs.
struct CommonHanzi {
  std::bitset<0x5200> level1, level2;  // indexed from U+4E00
};

const CommonHanzi& Hanzi() {
  static const CommonHanzi hanzi = [] {
    CommonHanzi sets;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const auto wide = GbkToUtf16(std::string_view(pair, 2));
        if (!wide || wide->size() != 1) continue;
        const char16_t unit = (*wide)[0];
        if (unit < 0x4E00 || unit >= 0x4E00 + 0x5200) continue;
        (lead <= 0xD7 ? sets.level1 : sets.level2).set(unit - 0x4E00u);
      }
    }
    return sets;
  }();
  return hanzi;
}

// How unlikely a character is in a Chinese caption: 0 for ASCII, common
// hanzi and Chinese punctuation, up to 4 for controls, combining marks and
// the scripts that a misread byte sequence turns into.
int Cost(char32_t c) {
  if (c == u'\t' || (c >= 0x20 && c < 0x7F)) return 0;
  if (c < 0xA0) return 4;    // controls
  if (c < 0x100) return 2;   // Latin-1
  if (c < 0x2000) return 4;  // Latin extensions, IPA, combining marks, Greek, Cyrillic, ...
  if (c < 0x2070) return 1;  // general punctuation: dashes, quotes, ellipsis
  if (c < 0x3000) return 2;  // symbols, arrows, box drawing
  if (c < 0x3040) return 0;  // CJK punctuation
  if (c < 0x3100) return 1;  // kana
  if (c < 0x3400) return 2;
  if (c < 0x4E00) return 3;  // CJK extension A
  if (c < 0xA000) {
    if (Hanzi().level1.test(c - 0x4E00)) return 0;
    return Hanzi().level2.test(c - 0x4E00) ? 1 : 3;
  }
  if (c < 0xE000) return 3;                 // Yi, Hangul, ...
  if (c < 0xF900) return 4;                 // private use
  if (c < 0xFB00) return 3;                 // compatibility ideographs
  if (c >= 0xFE30 && c < 0xFE50) return 1;  // CJK compatibility forms
  if (c >= 0xFF00 && c < 0xFFF0) return 0;  // full-width forms
  if (c < 0x10000) return 4;
  if (c >= 0x1F000 && c < 0x1FB00) return 1;  // emoji
  return 3;
}

// The mean cost of a decoding's characters outside ASCII.
double MeanCost(std::u16string_view text) {
  int total = 0;
  int count = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t c = text[at];
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++at] - 0xDC00);
    }
    if (c < 0x80) continue;
    total += Cost(c);
    ++count;
  }
  return count == 0 ? 0.0 : static_cast<double>(total) / count;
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
  const bool utf8 = IsValidUtf8(sample);
  if (utf8 && evidence.utf16_file) return StoredCodePage::kUtf8;
  const std::optional<std::u16string> legacy = LegacySample(sample, sample.size() < text.size());
  if (!utf8) return StoredCodePage::kGbk;  // shown with substitutes if it is not GBK either
  if (!legacy) return StoredCodePage::kUtf8;
  double utf8_cost = MeanCost(Utf8ToUtf16Lenient(sample));
  double legacy_cost = MeanCost(*legacy);
  if (evidence.utf8_bom) legacy_cost += 1.5;
  if (evidence.has_utf8_only_line && !evidence.has_gbk_only_line) legacy_cost += 0.75;
  if (evidence.has_gbk_only_line && !evidence.has_utf8_only_line) utf8_cost += 0.75;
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
  return std::all_of(pieces.begin(), pieces.end(), [](std::u16string_view piece) {
    return std::all_of(piece.begin(), piece.end(), [](char16_t unit) { return unit < 0x80; });
  });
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

std::string EncodeForStore(Pieces pieces, const CodePageEvidence& evidence) {
  if (AllAscii(pieces)) {
    std::string text;  // the same in every code page
    text.reserve(UnitCount(pieces));
    for (std::u16string_view piece : pieces) text.append(piece.begin(), piece.end());
    return text;
  }
  std::optional<std::string> legacy;
  if (evidence.code_page == StoredCodePage::kGbk) {
    legacy = EncodeIn(StoredCodePage::kGbk, pieces);
    if (legacy && CodePageOf(*legacy, evidence) == StoredCodePage::kGbk) return *std::move(legacy);
  }
  std::string utf8 = *Joined(pieces, Utf8Of);
  if (CodePageOf(utf8, evidence) != StoredCodePage::kUtf8) {
    // UTF-8 that would read back as GBK: GBK itself where it carries the text.
    if (!legacy) legacy = EncodeIn(StoredCodePage::kGbk, pieces);
    if (legacy && CodePageOf(*legacy, evidence) == StoredCodePage::kGbk) return *std::move(legacy);
  }
  return utf8;
}

}  // namespace runtime
