#include "runtime/core/settings/profile_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/text/text_likelihood.h"
#include "runtime/support/ascii.h"
#include "runtime/support/byte_forms.h"
#include "runtime/support/byte_order_mark.h"
#include "runtime/support/byte_scan.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace runtime {
namespace {

template <typename Char>
using View = std::basic_string_view<Char>;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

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
class GbkScan;

template <typename Char>
bool IsGbkLead(Char c, GbkScan<Char>& gbk);

// The next `wanted` from `at`, or npos.
template <typename Char>
std::size_t FindUnit(View<Char> text, std::size_t at, Char wanted) {
  if constexpr (sizeof(Char) == 1) {
    const auto byte = static_cast<unsigned char>(wanted);
    return ScanBytes(
        text, at, [byte](std::uint64_t word) { return WordHasByte(word, byte); },
        [byte](unsigned char candidate) { return candidate == byte; });
  } else {
    return text.find(wanted, at);
  }
}

// The next CR or LF from `at`, or the text's end: a line of a long caption
// is stepped over each time the file is looked through.
template <typename Char>
std::size_t FindLineBreak(View<Char> text, std::size_t at) {
  if constexpr (sizeof(Char) == 1) {
    const std::size_t found = ScanBytes(
        text, at,
        [](std::uint64_t word) { return WordHasByte(word, '\r') || WordHasByte(word, '\n'); },
        [](unsigned char byte) { return byte == '\r' || byte == '\n'; });
    return found == View<Char>::npos ? text.size() : found;
  } else {
    while (at < text.size() && text[at] != '\r' && text[at] != '\n') ++at;
    return at;
  }
}

// New lines end as the file's first line does (an editor on Linux ends
// them with LF alone), and with CRLF in a file that has no line break yet.
template <typename Char>
std::basic_string<Char> LineEndOf(View<Char> file) {
  const std::size_t at = FindLineBreak(file, 0);
  if (at == file.size()) return {Char{'\r'}, Char{'\n'}};
  if (file[at] == '\n') return {Char{'\n'}};
  if (at + 1 < file.size() && file[at + 1] == '\n') return {Char{'\r'}, Char{'\n'}};
  return {Char{'\r'}};
}

// Bytes that are not valid UTF-8 are taken as GBK; UTF-16 units never are.
template <typename Char>
bool ScanAsGbk(View<Char> text) {
  if constexpr (sizeof(Char) == 1) {
    return !IsValidUtf8(text);
  } else {
    return false;
  }
}

// Whether a line is scanned as GBK, asked only at a byte that could lead a
// GBK character, and answered once: a caption's line of megabytes is
// stepped over by every lookup, and its name and '=' are ASCII.
template <typename Char>
class GbkScan {
 public:
  explicit GbkScan(View<Char> line) : line_(line) {}
  bool operator()() {
    if (!known_) gbk_ = ScanAsGbk(line_);
    known_ = true;
    return gbk_;
  }

 private:
  View<Char> line_;
  bool known_ = false;
  bool gbk_ = false;
};

template <typename Char>
bool IsGbkLead(Char c, GbkScan<Char>& gbk) {
  if constexpr (sizeof(Char) == 1) {
    const auto byte = static_cast<unsigned char>(c);
    return runtime::IsGbkLead(byte) && gbk();
  } else {
    return false;
  }
}

// The program's texts reach a UTF-16 file as the stored-text rule reads them
// for such a file: UTF-8 where they are UTF-8, GBK otherwise.
std::optional<std::u16string> ToFileUnits(std::string_view text) {
  if (IsValidUtf8(text)) return Utf8ToUtf16Lenient(text);
  return LegacyToUtf16(text);
}

// Finds the first `wanted` in `text`, stepping over GBK double-byte characters.
template <typename Char>
std::size_t FindSyntax(View<Char> text, Char wanted, GbkScan<Char>& gbk) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == wanted) return i;
    if (IsGbkLead(text[i], gbk) && i + 1 < text.size()) ++i;
  }
  return kNone;
}

template <typename Char>
std::size_t FindLastSyntax(View<Char> text, Char wanted, GbkScan<Char>& gbk) {
  std::size_t last = kNone;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == wanted) last = i;
    if (IsGbkLead(text[i], gbk) && i + 1 < text.size()) ++i;
  }
  return last;
}

template <typename Char>
Char FoldAscii(Char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<Char>(c - 'a' + 'A') : c;
}

template <typename Char>
bool NamesMatch(View<Char> in_file, View<Char> wanted, GbkScan<Char>& gbk) {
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

// One line of the file: its content and where its terminator ends.
struct LineSpan {
  std::size_t begin;
  std::size_t content_end;
  std::size_t end;
  std::size_t first;  // the first character that is not trimmed, or content_end
};

template <typename Char>
LineSpan LineAt(View<Char> file, std::size_t at) {
  const Char* data = file.data();
  const std::size_t size = file.size();
  const std::size_t content_end = FindLineBreak(file, at);
  std::size_t end = content_end;
  if (end < size && data[end] == '\r') ++end;
  if (end < size && data[end] == '\n' && (end == content_end || data[end - 1] == '\r')) ++end;
  std::size_t first = at;
  while (first < content_end && IsTrimmed(data[first])) ++first;
  return {at, content_end, end, first};
}

template <typename Char>
View<Char> SectionName(View<Char> file, const LineSpan& line) {
  const View<Char> content = Trim(file.substr(line.begin, line.content_end - line.begin));
  const View<Char> inside = content.substr(1);
  GbkScan<Char> gbk(content);
  const std::size_t close = FindLastSyntax(inside, Char{']'}, gbk);
  return Trim(close == kNone ? inside : inside.substr(0, close));
}

template <typename Char>
struct ItemLine {
  View<Char> name;
  View<Char> value;
  bool has_value = false;
};

// `gbk` scans the line's content, untrimmed.
template <typename Char>
ItemLine<Char> ParseItem(View<Char> file, const LineSpan& line, GbkScan<Char>& gbk) {
  const View<Char> raw = file.substr(line.begin, line.content_end - line.begin);
  const View<Char> content = Trim(raw);
  ItemLine<Char> item;
  const std::size_t equals = FindSyntax(content, Char{'='}, gbk);
  if (equals == kNone) {
    item.name = content;
    return item;
  }
  item.name = Trim(content.substr(0, equals));
  View<Char> value = Trim(content.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  item.value = value;
  item.has_value = true;
  return item;
}

template <typename Char>
ItemLine<Char> ParseItem(View<Char> file, const LineSpan& line) {
  GbkScan<Char> gbk(file.substr(line.begin, line.content_end - line.begin));
  return ParseItem(file, line, gbk);
}

// Whether `name` would read back as itself as a section or a key name.
template <typename Char>
bool NameReadsBack(View<Char> name, bool is_section) {
  for (Char c : name) {
    if (c == '\r' || c == '\n') return false;
  }
  GbkScan<Char> gbk(name);
  if (is_section) return FindSyntax(name, Char{']'}, gbk) == kNone;
  if (!name.empty() && (name.front() == ';' || name.front() == '[')) return false;
  return FindSyntax(name, Char{'='}, gbk) == kNone;
}

// Whether the value must stand in quotes in the file to read back exactly.
template <typename Char>
bool NeedsQuotes(View<Char> value) {
  return !value.empty() && (IsTrimmed(value.front()) || IsTrimmed(value.back()) ||
                            (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                             value.back() == value.front()));
}

// "key=value" as it must stand in the file to read back exactly, in the
// pieces it is made of: a value can be megabytes long, and is copied once,
// straight to where it goes.
template <typename Char>
std::array<View<Char>, 5> ItemPieces(View<Char> key, View<Char> value) {
  static constexpr Char kEquals[] = {'=', '"'};
  const View<Char> quote = NeedsQuotes(value) ? View<Char>(kEquals + 1, 1) : View<Char>();
  return {key, View<Char>(kEquals, 1), quote, value, quote};
}

template <typename Char>
void AppendItem(std::basic_string<Char>& text, View<Char> key, View<Char> value) {
  for (View<Char> piece : ItemPieces(key, value)) text.append(piece);
}

std::u16string ToUnits(std::string_view file, bool big_endian) {
  std::u16string units(file.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(file[2 * i]);
    const auto second = static_cast<unsigned char>(file[2 * i + 1]);
    units[i] = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  return units;
}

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

std::string SanitizeValue(std::string_view value) {
  std::string sanitized(value);
  for (char& c : sanitized) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return sanitized;
}

template <typename Char>
using SectionCache = std::vector<std::pair<std::basic_string<Char>, std::size_t>>;

// Lookups over the file's characters, the same for bytes and UTF-16 units.
// With a cache, a section once found is not looked for again.
template <typename Char>
struct Lookup {
  View<Char> file;
  std::size_t start;  // past the byte order mark
  SectionCache<Char>* sections;
  std::uint64_t& scanned;

  // Where the first section of that name starts, or kNone.
  std::size_t FindSection(View<Char> section) {
    if (sections != nullptr) {
      for (const auto& [name, begin] : *sections) {
        if (View<Char>(name) == section) return begin;
      }
    }
    std::size_t found = kNone;
    // Only a line whose first character that is not trimmed is '[' can be a
    // header: the search jumps from '[' to '[' and looks back to the line's
    // start, instead of walking every line of a large file.
    std::size_t at = start;
    while (at < file.size()) {
      const std::size_t bracket = FindUnit(file, at, Char{'['});
      if (bracket == View<Char>::npos) {
        scanned += file.size() - at;
        break;
      }
      std::size_t line_begin = bracket;
      while (line_begin > start && file[line_begin - 1] != '\r' && file[line_begin - 1] != '\n' &&
             IsTrimmed(file[line_begin - 1])) {
        --line_begin;
      }
      const bool starts_line =
          line_begin == start || file[line_begin - 1] == '\r' || file[line_begin - 1] == '\n';
      if (!starts_line) {
        scanned += bracket + 1 - at;
        at = bracket + 1;
        continue;
      }
      const LineSpan line = LineAt(file, line_begin);
      scanned += line.end - at;
      GbkScan<Char> gbk(file.substr(line.begin, line.content_end - line.begin));
      if (NamesMatch(SectionName(file, line), section, gbk)) {
        found = line.begin;
        break;
      }
      at = line.end;
    }
    if (sections != nullptr) sections->emplace_back(std::basic_string<Char>(section), found);
    return found;
  }

  struct Location {
    std::size_t section = kNone;
    std::optional<LineSpan> item;
    LineSpan last_content{};  // the header or the section's last line with content
  };

  // One pass from the section's header that stops at the key or at the next
  // section.
  Location Locate(View<Char> section, View<Char> key) {
    Location location;
    location.section = FindSection(section);
    if (location.section == kNone) return location;
    location.last_content = LineAt(file, location.section);
    for (std::size_t at = location.last_content.end; at < file.size();) {
      const LineSpan line = LineAt(file, at);
      scanned += line.end - line.begin;
      at = line.end;
      if (line.first == line.content_end) continue;
      if (file[line.first] == '[') break;
      location.last_content = line;
      if (file[line.first] == ';') continue;
      // One scan of the line serves both, and only if a name needs it.
      GbkScan<Char> gbk(file.substr(line.begin, line.content_end - line.begin));
      if (NamesMatch(ParseItem(file, line, gbk).name, key, gbk)) {
        location.item = line;
        break;
      }
    }
    return location;
  }

  std::optional<ItemLine<Char>> Find(View<Char> section, View<Char> key) {
    const Location location = Locate(section, key);
    if (!location.item) return std::nullopt;
    return ParseItem(file, *location.item);
  }
};

}  // namespace

// The edits, the same for bytes and for UTF-16 units.
template <typename Char>
struct ProfileScan {
  ProfileDocument& document;
  ProfileDocument::Content<Char>& content;

  View<Char> File() const { return content.text; }
  Lookup<Char> Look() {
    return {content.text, content.start, &content.sections, document.scanned_};
  }

  // Replaces [at, at + length) with the pieces, written straight into the
  // text, and moves the remembered sections behind it.
  void Splice(std::size_t at, std::size_t length, std::initializer_list<View<Char>> pieces) {
    std::size_t added = 0;
    for (View<Char> piece : pieces) added += piece.size();
    content.text.replace(at, length, added, Char{});
    auto out = content.text.begin() + static_cast<std::ptrdiff_t>(at);
    for (View<Char> piece : pieces) out = std::copy(piece.begin(), piece.end(), out);
    for (auto& entry : content.sections) {
      if (entry.second != kNone && entry.second >= at) {
        entry.second = entry.second + added - length;
      }
    }
    document.changed_ = true;
  }

  ProfileDocument::WriteOutcome Write(View<Char> section, View<Char> key, View<Char> value) {
    using Outcome = ProfileDocument::WriteOutcome;
    const auto location = Look().Locate(section, key);
    const std::basic_string<Char> crlf = LineEndOf(File());
    if (location.item) {
      const ItemLine<Char> current = ParseItem(File(), *location.item);
      if (current.has_value && current.value == value) return Outcome::kUnchanged;
      // The key keeps the spelling the file gives it, as the classic
      // functions keep it; it is copied, as the splice moves the text.
      const std::basic_string<Char> spelled(current.name);
      const auto [name, equals, open, text, close] = ItemPieces(View<Char>(spelled), value);
      Splice(location.item->begin, location.item->content_end - location.item->begin,
             {name, equals, open, text, close});
      return Outcome::kChanged;
    }
    if (location.section != kNone) {
      const LineSpan& last = location.last_content;
      // After the section's last line, ended first if it was not.
      const View<Char> line_end = crlf;
      const View<Char> before = last.end == last.content_end ? line_end : View<Char>();
      const auto [name, equals, open, text, close] = ItemPieces(key, value);
      Splice(last.end, 0, {before, name, equals, open, text, close, line_end});
      return Outcome::kChanged;
    }
    std::basic_string<Char>& text = content.text;
    if (text.size() > content.start && text.back() != '\r' && text.back() != '\n') text += crlf;
    const std::size_t header = text.size();
    text.push_back('[');
    text.append(section);
    text.push_back(']');
    text += crlf;
    AppendItem(text, key, value);
    text += crlf;
    // Only sections that were missing can have appeared.
    std::erase_if(content.sections, [](const auto& entry) { return entry.second == kNone; });
    content.sections.emplace_back(std::basic_string<Char>(section), header);
    document.changed_ = true;
    return Outcome::kChanged;
  }
};

bool ProfileDocument::NameMatches(std::string_view in_file, std::string_view wanted) {
  GbkScan<char> gbk(in_file);
  return NamesMatch<char>(Trim(in_file), Trim(wanted), gbk);
}

bool ProfileDocument::IsUtf16(std::string_view file) { return StartsWithUtf16Mark(file); }

std::string_view ProfileDocument::UnchangedBytes() const {
  return encoding_ == Encoding::kBytes && !changed_ ? std::string_view(bytes_.text)
                                                    : std::string_view();
}

ProfileDocument::ProfileDocument(std::string file) {
  if (IsUtf16(file)) {
    encoding_ = file.starts_with(kUtf16BeMark) ? Encoding::kUtf16Be : Encoding::kUtf16Le;
    units_.text = ToUnits(file, encoding_ == Encoding::kUtf16Be);
    units_.start = 1;
    if (file.size() % 2 != 0) odd_tail_ = file.substr(file.size() - 1);
    return;
  }
  encoding_ = Encoding::kBytes;
  bytes_.start = file.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
  bytes_.text = std::move(file);
}

std::optional<ProfileDocument::Item> ProfileDocument::Find(std::string_view section,
                                                           std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  if (encoding_ == Encoding::kBytes) {
    const auto found = ProfileScan<char>{*this, bytes_}.Look().Find(section, key);
    if (!found) return std::nullopt;
    return Item{std::string(found->value), found->has_value,
                static_cast<std::size_t>(found->value.data() - bytes_.text.data())};
  }
  const auto wide_section = ToFileUnits(section);
  const auto wide_key = ToFileUnits(key);
  if (!wide_section || !wide_key) return std::nullopt;
  const auto found = ProfileScan<char16_t>{*this, units_}.Look().Find(*wide_section, *wide_key);
  if (!found) return std::nullopt;
  // UTF-8 carries every character a UTF-16 file holds.
  return Item{Utf16ToUtf8Lenient(found->value), found->has_value};
}

bool ProfileDocument::Holds(std::string_view section, std::string_view key,
                            std::string_view value) {
  if (encoding_ != Encoding::kBytes) {
    const std::optional<Item> item = Find(section, key);
    return item && item->has_value && item->value == value;
  }
  const auto found = ProfileScan<char>{*this, bytes_}.Look().Find(Trim(section), Trim(key));
  return found && found->has_value && found->value == value;
}

void ProfileDocument::SeeValue(std::string_view section, std::string_view key,
                               const std::function<void(std::string_view value)>& see) {
  if (encoding_ != Encoding::kBytes) {
    const std::optional<Item> item = Find(section, key);
    if (item && item->has_value) see(item->value);
    return;
  }
  const auto found = ProfileScan<char>{*this, bytes_}.Look().Find(Trim(section), Trim(key));
  if (found && found->has_value) see(found->value);
}

ProfileDocument::WriteOutcome ProfileDocument::Write(std::string_view section, std::string_view key,
                                                     std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  if (!NameReadsBack(section, true) || !NameReadsBack(key, false)) {
    return WriteOutcome::kImpossible;
  }
  // A value of megabytes is copied only when it holds a line break.
  std::string sanitized_copy;
  std::string_view sanitized = value;
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    sanitized_copy = SanitizeValue(value);
    sanitized = sanitized_copy;
  }
  if (encoding_ == Encoding::kBytes) {
    return ProfileScan<char>{*this, bytes_}.Write(section, key, sanitized);
  }
  // A UTF-16 file stays UTF-16; bytes that neither code page reads are not
  // written rather than stored with substituted characters.
  const auto wide_section = ToFileUnits(section);
  const auto wide_key = ToFileUnits(key);
  const auto wide_value = ToFileUnits(sanitized);
  if (!wide_section || !wide_key || !wide_value) return WriteOutcome::kImpossible;
  return ProfileScan<char16_t>{*this, units_}.Write(*wide_section, *wide_key, *wide_value);
}

FileMark ProfileDocument::Mark() const {
  if (encoding_ != Encoding::kBytes) return FileMark::kUtf16;
  return bytes_.start == 0 ? FileMark::kNone : FileMark::kUtf8;
}

bool ProfileDocument::ConvertToUtf16(const Decoder& decode, const ItemFilter& ours) {
  if (encoding_ != Encoding::kBytes) return true;
  const std::string_view file = bytes_.text;
  std::u16string units(1, u'\uFEFF');
  units.reserve(file.size() + 1);
  const auto append = [&](std::string_view text, bool our_value) {
    const std::size_t offset =
        our_value ? static_cast<std::size_t>(text.data() - file.data()) : std::string::npos;
    std::optional<std::u16string> decoded = decode(text, offset);
    if (decoded) units += *decoded;
    return decoded.has_value();
  };
  std::string_view section;
  bool in_a_section = false;
  for (std::size_t at = bytes_.start; at < file.size();) {
    const LineSpan line = LineAt(View<char>(file), at);
    const std::string_view content = file.substr(line.begin, line.content_end - line.begin);
    const bool header = line.first < line.content_end && file[line.first] == '[';
    const bool comment = line.first < line.content_end && file[line.first] == ';';
    if (header) {
      section = SectionName(View<char>(file), line);
      in_a_section = true;
    }
    const ItemLine<char> item = ParseItem<char>(content, LineAt<char>(content, 0));
    bool decoded = false;
    if (item.has_value && !header && !comment) {
      const bool our_value = in_a_section && ours(section, item.name);
      const std::size_t value_at = static_cast<std::size_t>(item.value.data() - content.data());
      const std::size_t value_end = value_at + item.value.size();
      decoded = append(content.substr(0, value_at), false) && append(item.value, our_value) &&
                append(content.substr(value_end), false);
    } else {
      decoded = append(content, false);
    }
    if (!decoded) return false;
    // Line breaks are ASCII.
    units.append(file.begin() + static_cast<std::ptrdiff_t>(line.content_end),
                 file.begin() + static_cast<std::ptrdiff_t>(line.end));
    if (units.size() * 2 > kMaxFileBytes) return false;
    at = line.end;
  }
  encoding_ = Encoding::kUtf16Le;
  units_.text = std::move(units);
  units_.start = 1;
  units_.sections.clear();
  bytes_ = Content<char>();
  changed_ = true;
  return true;
}

ProfileDocument::Surroundings ProfileDocument::SurroundingsOf(std::size_t offset,
                                                              std::size_t size) const {
  Surroundings surroundings;
  if (encoding_ != Encoding::kBytes) return surroundings;
  const std::string_view file = std::string_view(bytes_.text).substr(bytes_.start);
  std::string_view parts[2] = {file, {}};
  if (offset != std::string::npos && offset >= bytes_.start) {
    const std::size_t at = offset - bytes_.start;
    parts[0] = file.substr(0, at);
    parts[1] = file.substr(std::min(file.size(), at + size));
  }
  for (std::string_view part : parts) surroundings = Including(surroundings, part);
  return surroundings;
}

ProfileDocument::Surroundings ProfileDocument::Including(Surroundings rest, std::string_view text) {
  const std::size_t first = FindNonAscii(text);
  if (first == std::string_view::npos) return rest;
  text.remove_prefix(first == 0 ? 0 : first - 1);
  rest.has_non_ascii = true;
  const Validity validity = ValidityOf(text);
  rest.valid_utf8 = rest.valid_utf8 && validity.utf8;
  rest.valid_legacy = rest.valid_legacy && validity.legacy;
  if (rest.valid_utf8 && rest.valid_legacy) {
    const ReadingCosts text_costs = CostsOfBoth(text);
    rest.costs.utf8 += text_costs.utf8;
    rest.costs.legacy += text_costs.legacy;
    rest.likelier = Compare(rest.costs);
    rest.utf8_advantage = rest.costs.legacy - rest.costs.utf8;
  }
  return rest;
}

// Sixteen bits: GBK texts of a few words, valid in UTF-8 too, score up to
// about eight bits likelier as UTF-8 (每 %gs and 鬲 read as ÿ %gs and ت);
// a line of real UTF-8 text scores far more (Grüß Gott: 38 bits). Taking
// GBK for UTF-8 would change what Windows reads; the other way round only
// keeps its reading.
constexpr int kSurelyUtf8Advantage = 16 * kCostUnitsPerBit;

bool ProfileDocument::Surroundings::SurelyUtf8() const {
  if (!has_non_ascii || !valid_utf8) return false;
  return !valid_legacy || utf8_advantage >= kSurelyUtf8Advantage;
}

TextReading ProfileDocument::ReadingOf(std::string_view text, std::size_t offset) const {
  constexpr std::size_t npos = std::string::npos;
  if (Mark() != FileMark::kNone) return runtime::ReadingOf(text, Mark());
  return ReadingInFile(text, [&] {
    return ReadingToldBy(SurroundingsOf(offset, offset == npos ? 0 : text.size()));
  });
}

std::optional<TextReading> ProfileDocument::ReadingToldBy(const Surroundings& rest) {
  // Only UTF-8 is told: a tie already goes to the legacy code page wherever
  // that is the system's, and where the system's is UTF-8, the system's
  // readers read the file so.
  if (rest.SurelyUtf8()) return TextReading::kUtf8;
  return std::nullopt;
}

bool ProfileDocument::MarkHidesFirstLine() const {
  if (Mark() != FileMark::kUtf8) return false;
  const LineSpan line = LineAt(View<char>(bytes_.text), bytes_.start);
  return line.first < line.content_end;
}

std::string ProfileDocument::TakeBytes() {
  units_.sections.clear();
  bytes_.sections.clear();
  if (encoding_ == Encoding::kBytes) return std::exchange(bytes_.text, {});
  std::string file = FromUnits(units_.text, encoding_ == Encoding::kUtf16Be, odd_tail_);
  units_.text.clear();
  return file;
}

std::optional<std::string_view> ProfileLineValue(std::string_view line) {
  const ItemLine<char> item = ParseItem<char>(line, LineAt<char>(line, 0));
  if (!item.has_value) return std::nullopt;
  return item.value;
}

}  // namespace runtime
