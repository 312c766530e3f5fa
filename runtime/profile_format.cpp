/*
 * Finds and replaces single items in INI text held in memory; it opens no file itself. Both public
 * functions detect the encoding and then run the same templates over bytes or UTF-16 units:
 * SplitLines records offsets, Locate picks the section and item, and Parse gives views of a line's
 * name and value. Update splices the new item in at those offsets, so other lines are copied and
 * not rebuilt. Views and offsets are valid only for the text they were taken from, which must
 * outlive them.
 */
#include "runtime/profile_format.h"

#include <cstring>
#include <vector>

#include "runtime/code_page.h"

namespace runtime {
namespace {

template <typename Char>
using View = std::basic_string_view<Char>;

template <typename Char>
bool IsTrimmed(Char c) {
  return c == ' ' || c == '\t' || (c >= 0x0A && c <= 0x0D) || c == 0x1A;
}

template <typename Char>
View<Char> Trim(View<Char> text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

template <typename Char>
bool IsGbkLead(Char c, bool gbk) {
  if constexpr (sizeof(Char) == 1) {
    // Where char is signed, 0x81 would be negative and fail the range test without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return gbk && byte >= 0x81 && byte <= 0xFE;
  } else {
    // UTF-16 units have no lead bytes, so the flag has no effect on them.
    return false;
  }
}

// A line of the file: its content and where it and its terminator lie.
template <typename Char>
struct Line {
  std::size_t begin;
  std::size_t content_end;
  std::size_t end;  // past the terminator
  bool gbk;         // scanned as GBK: the line is not valid UTF-8
};

// Scanning begins at start, past any byte order mark, but the offsets count from the beginning of
// the file.
template <typename Char>
std::vector<Line<Char>> SplitLines(View<Char> file, std::size_t start) {
  std::vector<Line<Char>> lines;
  std::size_t at = start;
  while (at < file.size()) {
    std::size_t content_end = at;
    while (content_end < file.size() && file[content_end] != '\r' && file[content_end] != '\n') {
      ++content_end;
    }
    std::size_t end = content_end;
    // For "a\r\nb" content_end is 1 and end becomes 3, so a CRLF leaves no empty line in between.
    // A last line without a terminator keeps end equal to content_end, which is how Update knows
    // to add one.
    if (end < file.size() && file[end] == '\r') ++end;
    if (end < file.size() && file[end] == '\n' && (end == content_end || file[end - 1] == '\r')) {
      ++end;
    }
    bool gbk = false;
    if constexpr (sizeof(Char) == 1) {
      // Judged line by line, so one GBK line does not change how the UTF-8 lines around it are
      // scanned.
      gbk = !IsValidUtf8(file.substr(at, content_end - at));
    }
    lines.push_back({at, content_end, end, gbk});
    at = end;
  }
  return lines;
}

// Finds `wanted` in `text`, stepping over GBK double-byte characters.
template <typename Char>
std::size_t FindSyntax(View<Char> text, Char wanted, bool gbk) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == wanted) return i;
    // In GBK the bytes 0x81 0x5D are one character, so the second is passed over although it
    // equals ']'. A lead byte at the very end has no partner and is stepped over alone.
    if (IsGbkLead(text[i], gbk) && i + 1 < text.size()) ++i;
  }
  return View<Char>::npos;
}

template <typename Char>
Char FoldAscii(Char c) {
  // Only a to z fold, whatever the locale; other letters must match exactly.
  return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Char>
bool NamesMatch(View<Char> in_file, View<Char> wanted, bool gbk) {
  // Equal sizes also keep the index into wanted in range below, where pairs are found by looking
  // at the file's side alone.
  if (in_file.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < in_file.size(); ++i) {
    if (IsGbkLead(in_file[i], gbk) && i + 1 < in_file.size()) {
      // Both bytes of a double-byte character compare exactly.
      if (in_file[i] != wanted[i] || in_file[i + 1] != wanted[i + 1]) return false;
      ++i;
      continue;
    }
    if (FoldAscii(in_file[i]) != FoldAscii(wanted[i])) return false;
  }
  return true;
}

// The views point into the file's text. Blank lines and comments stay kOther; a section leaves
// value empty.
template <typename Char>
struct ParsedLine {
  enum class Kind { kOther, kSection, kItem } kind = Kind::kOther;
  View<Char> name;
  View<Char> value;
};

template <typename Char>
ParsedLine<Char> Parse(View<Char> file, const Line<Char>& line) {
  ParsedLine<Char> parsed;
  const View<Char> content = Trim(file.substr(line.begin, line.content_end - line.begin));
  if (content.empty() || content.front() == ';') return parsed;
  if (content.front() == '[') {
    const View<Char> inside = content.substr(1);
    parsed.kind = ParsedLine<Char>::Kind::kSection;
    // Without a closing ']' the search gives npos and substr takes the rest, so "[Main" still
    // names Main. Text after the ']' is ignored.
    parsed.name = Trim(inside.substr(0, FindSyntax(inside, Char{']'}, line.gbk)));
    return parsed;
  }
  parsed.kind = ParsedLine<Char>::Kind::kItem;
  // The first '=' divides the line: "a=b=c" has the name a and the value "b=c".
  const std::size_t equals = FindSyntax(content, Char{'='}, line.gbk);
  if (equals == View<Char>::npos) {
    parsed.name = content;
    return parsed;
  }
  parsed.name = Trim(content.substr(0, equals));
  View<Char> value = Trim(content.substr(equals + 1));
  // The size test keeps a lone quote mark from serving as both ends. Only one pair is removed and
  // nothing is trimmed afterwards, so blanks inside the quotes survive.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  parsed.value = value;
  return parsed;
}

// Where a section's lines and its wanted item lie.
struct Location {
  bool section_found = false;
  std::size_t item_line = SIZE_MAX;  // index into the lines
  // The section's last line that is not blank, its header at the least; Update puts a new item
  // after it.
  std::size_t last_content_line = SIZE_MAX;
};

template <typename Char>
Location Locate(View<Char> file, const std::vector<Line<Char>>& lines, View<Char> section,
                View<Char> key) {
  Location location;
  // Items above the first header belong to no section and are never matched.
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ParsedLine<Char> parsed = Parse(file, lines[i]);
    if (parsed.kind == ParsedLine<Char>::Kind::kSection) {
      // Only the first section with a matching name is searched.
      if (location.section_found) break;
      inside = NamesMatch(parsed.name, section, lines[i].gbk);
      if (inside) {
        location.section_found = true;
        location.last_content_line = i;
      }
      continue;
    }
    if (!inside) continue;
    // Comments move the mark but blank lines do not. With "[A]", "x=1", an empty line and "[B]",
    // it stays at index 1, so a new item joins x=1 and the gap before [B] remains.
    if (lines[i].begin != lines[i].content_end &&
        !Trim(file.substr(lines[i].begin, lines[i].content_end - lines[i].begin)).empty()) {
      location.last_content_line = i;
    }
    if (parsed.kind == ParsedLine<Char>::Kind::kItem && location.item_line == SIZE_MAX &&
        NamesMatch(parsed.name, key, lines[i].gbk)) {
      location.item_line = i;
    }
  }
  return location;
}

// Converts char by char, which is right for ASCII only.
template <typename Char>
std::basic_string<Char> Widen(std::string_view ascii) {
  return std::basic_string<Char>(ascii.begin(), ascii.end());
}

// The value as it must stand in the file to read back exactly.
template <typename Char>
std::basic_string<Char> Encode(View<Char> value) {
  // Mirrors Parse, which trims and then removes one pair of quotes. The value "x", quotes
  // included, is written as ""x"" and loses just the outer pair when read.
  const bool needs_quotes =
      !value.empty() && (IsTrimmed(value.front()) || IsTrimmed(value.back()) ||
                         (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                          value.back() == value.front()));
  std::basic_string<Char> encoded;
  if (needs_quotes) encoded.push_back('"');
  encoded.append(value);
  if (needs_quotes) encoded.push_back('"');
  return encoded;
}

// Returns the whole new text, or nullopt when the item already has this value.
template <typename Char>
std::optional<std::basic_string<Char>> Update(View<Char> file, std::size_t start,
                                              View<Char> section, View<Char> key,
                                              View<Char> value) {
  const std::vector<Line<Char>> lines = SplitLines(file, start);
  const Location location = Locate(file, lines, section, key);
  const std::basic_string<Char> crlf = Widen<Char>("\r\n");
  std::basic_string<Char> item(key);
  item.push_back('=');
  item += Encode(value);

  std::basic_string<Char> result;
  if (location.item_line != SIZE_MAX) {
    const Line<Char>& line = lines[location.item_line];
    // Compares what the line reads as, so one that differs only in spacing or quotes is left
    // alone.
    if (Parse(file, line).value == value) return std::nullopt;
    // Everything from begin to content_end is replaced: the key takes the caller's spelling, any
    // indentation goes, and the line keeps its own terminator.
    result.append(file.substr(0, line.begin));
    result += item;
    result.append(file.substr(line.content_end));
    return result;
  }
  if (location.section_found) {
    const Line<Char>& line = lines[location.last_content_line];
    result.append(file.substr(0, line.end));
    // Without this break the new item would run on from an unterminated last line.
    if (line.end == line.content_end) result += crlf;
    result += item + crlf;
    result.append(file.substr(line.end));
    return result;
  }
  result.append(file);
  // An empty file has no lines and needs no break first: it becomes "[section]", then the item,
  // each ended by CRLF.
  if (!lines.empty() && lines.back().end == lines.back().content_end) result += crlf;
  result.push_back('[');
  result.append(section);
  result.push_back(']');
  result += crlf + item + crlf;
  return result;
}

template <typename Char>
std::optional<std::string> Read(View<Char> file, std::size_t start, View<Char> section,
                                View<Char> key) {
  const std::vector<Line<Char>> lines = SplitLines(file, start);
  const Location location = Locate(file, lines, section, key);
  if (location.item_line == SIZE_MAX) return std::nullopt;
  const View<Char> value = Parse(file, lines[location.item_line]).value;
  if constexpr (sizeof(Char) == 1) {
    return std::string(value);
  } else {
    return Utf16ToCodePage(value);
  }
}

enum class Encoding { kBytes, kUtf8Bom, kUtf16Le, kUtf16Be };

Encoding Detect(std::string_view file) {
  if (file.size() >= 3 && file.substr(0, 3) == "\xEF\xBB\xBF") return Encoding::kUtf8Bom;
  if (file.size() >= 2 && file.substr(0, 2) == "\xFF\xFE") return Encoding::kUtf16Le;
  if (file.size() >= 2 && file.substr(0, 2) == "\xFE\xFF") return Encoding::kUtf16Be;
  // Text without a mark counts as bytes, even if it is really UTF-16.
  return Encoding::kBytes;
}

// An odd last byte is left out: 5 bytes give 2 units. The byte order mark stays as unit 0, which
// is why callers start scanning at 1.
std::u16string ToUnits(std::string_view file, bool big_endian) {
  std::u16string units(file.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(file[2 * i]);
    const auto second = static_cast<unsigned char>(file[2 * i + 1]);
    units[i] = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  return units;
}

// Reverses ToUnits; odd_tail puts back the byte that did not fill a unit.
std::string FromUnits(std::u16string_view units, bool big_endian, std::string_view odd_tail) {
  std::string file;
  file.reserve(units.size() * 2 + odd_tail.size());
  for (char16_t unit : units) {
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    file.push_back(big_endian ? high : low);
    file.push_back(big_endian ? low : high);
  }
  file.append(odd_tail);
  return file;
}

// A break inside the value would end the item's line, and the rest would be read as a line of its
// own. Each character is replaced singly, so a CRLF becomes two spaces.
std::string SanitizeValue(std::string_view value) {
  std::string sanitized(value);
  for (char& c : sanitized) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return sanitized;
}

}  // namespace

std::optional<std::string> ReadProfileItem(std::string_view file, std::string_view section,
                                           std::string_view key) {
  const Encoding encoding = Detect(file);
  if (encoding == Encoding::kBytes || encoding == Encoding::kUtf8Bom) {
    return Read<char>(file, encoding == Encoding::kUtf8Bom ? 3 : 0, section, key);
  }
  const auto wide_section = CodePageToUtf16(section);
  const auto wide_key = CodePageToUtf16(key);
  // A name that cannot be converted is reported like a missing item.
  if (!wide_section || !wide_key) return std::nullopt;
  const std::u16string units = ToUnits(file, encoding == Encoding::kUtf16Be);
  return Read<char16_t>(units, 1, *wide_section, *wide_key);
}

ProfileUpdate UpdateProfileItem(std::string_view file, std::string_view section,
                                std::string_view key, std::string_view value) {
  // Done before the comparison in Update, so writing the same multi-line value again counts as
  // unchanged.
  const std::string sanitized = SanitizeValue(value);
  const Encoding encoding = Detect(file);
  if (encoding == Encoding::kBytes || encoding == Encoding::kUtf8Bom) {
    auto updated =
        Update<char>(file, encoding == Encoding::kUtf8Bom ? 3 : 0, section, key, sanitized);
    if (!updated) return {ProfileUpdate::Outcome::kUnchanged, {}};
    return {ProfileUpdate::Outcome::kChanged, std::move(*updated)};
  }
  // A UTF-16 file stays UTF-16; a value the conversion cannot carry is not
  // written rather than stored with substituted characters.
  const auto wide_section = CodePageToUtf16(section);
  const auto wide_key = CodePageToUtf16(key);
  const auto wide_value = CodePageToUtf16(sanitized);
  if (!wide_section || !wide_key || !wide_value) return {ProfileUpdate::Outcome::kImpossible, {}};
  const bool big_endian = encoding == Encoding::kUtf16Be;
  const std::u16string units = ToUnits(file, big_endian);
  auto updated = Update<char16_t>(units, 1, *wide_section, *wide_key, *wide_value);
  if (!updated) return {ProfileUpdate::Outcome::kUnchanged, {}};
  return {ProfileUpdate::Outcome::kChanged,
          FromUnits(*updated, big_endian, file.substr(units.size() * 2))};
}

}  // namespace runtime
