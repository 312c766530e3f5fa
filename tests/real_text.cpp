/*
 * Collects texts in many languages from files installed under /usr and measures how often
 * runtime::ReadingOf takes their encoding for another. Catalogs, Documentation, ManualPages and
 * Fortunes walk one or more folder trees and reduce the files to sets of texts by language, mostly
 * through AddTextsOfLine, which yields lines, words and Chinese phrases. CountReadings runs such a
 * collection through ReadingOf and enters the outcomes in a Tally, which Of sums and Print lists.
 * A source folder that does not exist adds nothing, because the directory iterators are built with
 * an error_code.
 */
#include "tests/real_text.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <utility>

#include "runtime/core/text/stored_text.h"
#include "runtime/support/ascii.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace real_text {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened reads as empty, so callers find no texts in it instead of failing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReadGzip(const fs::path& path) {
  std::string text;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return text;
  char buffer[65536];
  // gzread returns 0 at the end and -1 on an error, and either ends the loop. A damaged file
  // therefore gives the part that was read before the damage.
  for (int read; (read = gzread(file, buffer, sizeof buffer)) > 0;) text.append(buffer, read);
  gzclose(file);
  return text;
}

// Reads four bytes at any alignment, reversed if swap is set. Past the end it gives 0, so a table
// entry outside a truncated catalog looks empty to Translations.
std::uint32_t Word(const std::string& bytes, std::size_t at, bool swap) {
  if (at + 4 > bytes.size()) return 0;
  std::uint32_t word;
  std::memcpy(&word, bytes.data() + at, 4);
  return swap ? __builtin_bswap32(word) : word;
}

// Reads a compiled gettext catalog. The words at 8, 12 and 16 are the number of entries and the
// offsets of the tables of originals and translations, whose entries are a length and an offset,
// eight bytes together.
std::vector<std::string> Translations(const fs::path& catalog) {
  const std::string bytes = ReadFile(catalog);
  constexpr std::uint32_t kMagic = 0x950412DE;
  // The magic number shows the byte order: if it does not match as read, the words are tried
  // reversed. If it matches neither way, or the file is under four bytes, this is no catalog and
  // the result is empty.
  const bool swap = Word(bytes, 0, false) != kMagic;
  if (Word(bytes, 0, swap) != kMagic) return {};
  const std::uint32_t count = Word(bytes, 8, swap);
  const std::uint32_t originals = Word(bytes, 12, swap);
  const std::uint32_t translations = Word(bytes, 16, swap);
  std::vector<std::string> texts;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The entry of the empty original is the catalog's header.
    if (Word(bytes, originals + 8 * i, swap) == 0) continue;
    const std::uint32_t length = Word(bytes, translations + 8 * i, swap);
    const std::uint32_t offset = Word(bytes, translations + 8 * i + 4, swap);
    // The offset is widened before the addition, so on a 64-bit build two large 32-bit values from
    // a broken catalog can't wrap round and pass the check.
    if (std::size_t{offset} + length > bytes.size()) continue;
    const std::string entry = bytes.substr(offset, length);
    // Plural forms stand in one entry with a zero byte between them: "day\0days" gives "day" and
    // "days". At the last form find returns npos, min makes that the entry's size, and at then
    // moves past it and ends the loop.
    for (std::size_t at = 0; at <= entry.size();) {
      const std::size_t end = std::min(entry.find('\0', at), entry.size());
      if (end > at) texts.push_back(entry.substr(at, end - at));
      at = end + 1;
    }
  }
  return texts;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Files with CRLF line ends give the same lines as those with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // A blank text has to return here, since substr throws when it starts at npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text a manual page's source shows: request lines that only format
// are dropped, escapes taken out or made the characters they stand for.
std::string ShownText(const std::string& line) {
  // Requests whose arguments are shown as text: ".SH NAME" gives "NAME". A request that is not in
  // this list, such as ".PP", drops the whole line.
  static const std::regex kTextRequest(R"(^[.'](SH|SS|B|I|BR|IR|RB|BI|IB|RI)\s+(.*)$)");
  // Font changes come in three forms: \fB, \f(CW and \f[BI]. The pattern for strings below has the
  // same three.
  static const std::regex kFont(R"(\\f(\[[^\]]*\]|\(..|.))");
  static const std::regex kString(R"(\\\*(\[[^\]]*\]|\(..|.))");
  static const std::regex kOtherEscape(R"(\\[^(])");
  std::string text = line;
  if (text.starts_with('.') || text.starts_with('\'')) {
    std::smatch match;
    if (!std::regex_match(text, match, kTextRequest)) return {};
    text = match[2].str();
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  }
  // Fonts and strings go before the general escapes: kOtherEscape takes a backslash and one
  // character, so it would turn "\fBfile\fR" into "BfileR" instead of "file".
  text = std::regex_replace(text, kFont, "");
  text = std::regex_replace(text, kString, "");
  static const std::pair<const char*, const char*> kNamed[] = {
      {"\\(em", "\u2014"}, {"\\(en", "\u2013"}, {"\\(co", "\u00A9"}, {"\\(lq", "\u201C"},
      {"\\(rq", "\u201D"}, {"\\(bu", "\u2022"}, {"\\(aq", "'"},      {"\\(dq", "\""},
      {"\\-", "-"},        {"\\e", "\\"}};
  for (const auto& [escape, shown] : kNamed) {
    for (std::size_t at; (at = text.find(escape)) != std::string::npos;) {
      text.replace(at, std::strlen(escape), shown);
    }
  }
  // Drops the two-letter names that the table did not replace. It must follow the table, or the
  // dashes and quotes there would be lost too, and kOtherEscape leaves "\(" alone.
  text = std::regex_replace(text, std::regex(R"(\\\(..)"), "");
  text = std::regex_replace(text, kOtherEscape, "");
  return Trimmed(text);
}

// The characters that end a phrase in AddTextsOfLine, Chinese and ASCII ones alike. They never
// become part of a phrase.
bool IsChinesePunctuationOrSpace(char32_t c) {
  static const std::u32string kBreaks = U"，。、；：？！“”‘’（）《》「」『』【】…—,.;:?!()[]\" \t";
  return kBreaks.find(c) != std::u32string::npos;
}

std::u32string ToUtf32(const std::string& utf8) {
  const std::u16string wide = runtime::Utf8ToUtf16Lenient(utf8);
  std::u32string out;
  for (std::size_t at = 0; at < wide.size(); ++at) {
    char32_t c = wide[at];
    // Joins a surrogate pair into one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600. A high surrogate at the very end has no partner and is kept as it is.
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < wide.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++at] - 0xDC00);
    }
    out += c;
  }
  return out;
}

std::string ToUtf8(const std::u32string& text) {
  std::u16string wide;
  for (char32_t c : text) {
    // The reverse of ToUtf32: a character beyond 0xFFFF needs two units, the upper ten bits of its
    // offset from 0x10000 in the first and the lower ten in the second.
    if (c >= 0x10000) {
      wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<char16_t>(c);
    }
  }
  return runtime::Utf16ToUtf8Lenient(wide);
}

// A line as texts: the line (up to 200 bytes), each word, and in Chinese
// each phrase.
void AddTextsOfLine(const std::string& line, bool chinese, std::set<std::string>& texts) {
  // CountReadings takes each text to be valid UTF-8 and counts any other reading as a mistake, so
  // a line in another encoding must not get in.
  if (line.empty() || !runtime::IsValidUtf8(line)) return;
  // A longer line is left out as a whole but still gives its words and phrases.
  if (line.size() <= 200) texts.insert(line);
  std::istringstream words(line);
  for (std::string word; words >> word;) texts.insert(word);
  if (!chinese) return;
  std::u32string phrase;
  // The added space ends the last phrase, which would otherwise never be inserted. "你好，世界" gives
  // the phrases "你好" and "世界", while the split into words above keeps it in one piece.
  for (char32_t c : ToUtf32(line) + U" ") {
    if (!IsChinesePunctuationOrSpace(c)) {
      phrase += c;
    } else if (!phrase.empty()) {
      texts.insert(ToUtf8(phrase));
      phrase.clear();
    }
  }
}

// Matches manual pages of section 7 that are named after a character set, such as "koi8-r.7.gz" or
// "cp1251.7.gz". The whole file name has to match.
bool IsCodePageTable(const fs::path& page) {
  static const std::regex kTables(
      R"((iso[-_]8859.*|koi8-.*|cp125.|armscii-8|ascii|charsets|latin.*|utf-?8|unicode)\.7\.gz)");
  return std::regex_match(page.filename().string(), kTables);
}

}  // namespace

Texts Catalogs() {
  Texts languages;
  const fs::path root = "/usr/share/locale";
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    if (entry.path().extension() != ".mo") continue;
    // The first folder below the root names the language: "de/LC_MESSAGES/tool.mo" gives "de".
    const std::string language = fs::relative(entry.path(), root).begin()->string();
    for (std::string& text : Translations(entry.path())) {
      // A catalog may be in another encoding, and its texts that are not valid UTF-8 are skipped
      // one by one.
      if (runtime::IsValidUtf8(text)) languages[language].insert(std::move(text));
    }
  }
  return languages;
}

namespace {

// A language's name as the catalogs write it: zh-CN and zh-cn are zh_CN,
// pt-BR is pt_BR, de-DE is de.
std::string LanguageOf(std::string name) {
  std::replace(name.begin(), name.end(), '-', '_');
  const std::size_t country = name.find('_');
  if (country == std::string::npos) return name;
  std::string language = name.substr(0, country);
  // For zh and pt the country stays part of the key, so zh_CN and zh_TW are counted apart.
  // CountReadings relies on the exact spelling "zh_CN" to choose the texts it also tries as GBK.
  if (language != "zh" && language != "pt") return language;
  std::string upper = name.substr(country + 1);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return language + "_" + upper;
}

// An HTML page's shown text: a block's tag ends a line, other tags go, the
// entities it uses become their characters.
std::string ShownHtml(const std::string& page) {
  static const std::set<std::string> kBlocks = {
      "p",  "div", "li", "td", "th",  "tr",    "h1",    "h2", "h3", "h4",        "h5",
      "h6", "br",  "dt", "dd", "pre", "title", "table", "ul", "ol", "blockquote"};
  std::string text;
  for (std::size_t at = 0; at < page.size();) {
    if (page[at] != '<') {
      text += page[at++];
      continue;
    }
    // A tag that is never closed reaches to the end of the page, and at then lies past the end and
    // stops the loop.
    const std::size_t end = std::min(page.find('>', at), page.size());
    // Skips the slash of a closing tag, so "</p>" ends a line just as "<p>" does. Tag names are
    // compared in lower case.
    std::size_t name = at + 1 + (at + 1 < end && page[at + 1] == '/' ? 1 : 0);
    std::string tag;
    while (name < end && std::isalnum(static_cast<unsigned char>(page[name]))) {
      tag += static_cast<char>(std::tolower(static_cast<unsigned char>(page[name++])));
    }
    if (kBlocks.contains(tag)) text += '\n';
    at = end + 1;
  }
  // "&amp;" is last so that text is decoded once: "&amp;lt;" becomes "&lt;" and not "<".
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&nbsp;", "\u00A0"}, {"&lt;", "<"},  {"&gt;", ">"},
      {"&quot;", "\""},     {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, shown] : kEntities) {
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos;) {
      text.replace(at, std::strlen(entity), shown);
      // The search goes on after the character put in. Otherwise the "&" from "&amp;amp;" would be
      // matched again with the "amp;" behind it.
      at += std::strlen(shown);
    }
  }
  return text;
}

// Each line, each word and, in Chinese, each phrase, as of the held-out text.
void AddLines(const std::string& text, const std::string& language, std::set<std::string>& texts) {
  for (const std::string& line : Lines(text)) {
    AddTextsOfLine(Trimmed(line), language.starts_with("zh") || language == "ja", texts);
  }
}

}  // namespace

// Goes through four sets of documents in turn, each with its own way of naming the language in a
// folder or file name. LanguageOf brings the names to one form, so texts from different sets meet
// under the same key.
Texts Documentation() {
  Texts languages;
  std::error_code error;
  const fs::path handbook = "/usr/share/doc/debian-handbook/html";
  for (const auto& folder : fs::directory_iterator(handbook, error)) {
    const std::string name = folder.path().filename().string();
    // Language folders here have names like "de-DE"; a folder without a hyphen is passed over.
    if (!folder.is_directory() || name.find('-') == std::string::npos) continue;
    for (const auto& page : fs::directory_iterator(folder.path(), error)) {
      if (page.path().extension() != ".html") continue;
      AddLines(ShownHtml(ReadFile(page.path())), LanguageOf(name), languages[LanguageOf(name)]);
    }
  }
  for (const auto& page : fs::directory_iterator("/usr/share/debian-reference", error)) {
    const fs::path& path = page.path();
    // The language is the second extension: "ch01.de.html" has the stem "ch01.de" and so gives
    // "de". A page without one does not tell its language and is skipped.
    if (path.extension() != ".html" || path.stem().extension().empty()) continue;
    const std::string language = path.stem().extension().string().substr(1);
    AddLines(ShownHtml(ReadFile(path)), LanguageOf(language), languages[LanguageOf(language)]);
  }
  for (const auto& folder : fs::directory_iterator("/usr/share/developers-reference", error)) {
    // A folder without "_sources" gives an empty iteration, so no check is needed before it.
    for (const auto& page : fs::directory_iterator(folder.path() / "_sources", error)) {
      if (!page.path().string().ends_with(".rst.txt")) continue;
      const std::string language = LanguageOf(folder.path().filename().string());
      AddLines(ReadFile(page.path()), language, languages[language]);
    }
  }
  for (const auto& page : fs::directory_iterator("/usr/share/doc/debian/FAQ", error)) {
    const std::string name = page.path().filename().string();
    if (!name.starts_with("debian-faq.") || !name.ends_with(".txt.gz")) continue;
    const std::string language = name.substr(11, name.size() - 11 - 7);
    AddLines(ReadGzip(page.path()), LanguageOf(language), languages[LanguageOf(language)]);
  }
  return languages;
}

Texts ManualPages() {
  Texts languages;
  const fs::path root = "/usr/share/man";
  std::error_code error;
  for (const auto& folder : fs::directory_iterator(root, error)) {
    const std::string language = folder.path().filename().string();
    // The folders that start with "man" hold the untranslated sections. The others are named after
    // their language, and the name is used as the key unchanged.
    if (!folder.is_directory() || language.starts_with("man")) continue;
    // Korean lines are split into phrases here as well, which AddLines does not do.
    const bool chinese = language.starts_with("zh") || language == "ja" || language == "ko";
    for (const auto& entry : fs::recursive_directory_iterator(folder.path(), error)) {
      if (entry.path().extension() != ".gz" || IsCodePageTable(entry.path())) continue;
      for (const std::string& line : Lines(ReadGzip(entry.path()))) {
        AddTextsOfLine(ShownText(line), chinese, languages[language]);
      }
    }
  }
  return languages;
}

Texts Fortunes() {
  Texts languages;
  const fs::path root = "/usr/share/games/fortunes";
  static const std::regex kColour("\x1B\\[[0-9;]*m");
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    const fs::path& path = entry.path();
    // Files with an extension, such as the .dat indexes beside the texts, are not texts to read,
    // and a symbolic link would only lead to the same text again.
    if (!entry.is_regular_file() || entry.is_symlink() || path.has_extension()) continue;
    const fs::path relative = fs::relative(path, root);
    std::string language = relative.begin()->string();
    if (language == "off") continue;
    const std::string name = path.filename().string();
    // With a single part in the relative path, language holds the file's own name, which is
    // replaced by a language here. For a file in a folder it is already the folder's name.
    if (relative.begin() == std::prev(relative.end())) {  // a file at the top
      if (name == "chinese" || name == "tang300" || name == "song100") {
        language = "zh";
      } else if (name == "brasil") {
        language = "pt_BR";
      } else {
        language = "en";
      }
    }
    for (const std::string& line : Lines(ReadFile(path))) {
      // A line with just a percent sign separates two fortunes.
      if (line == "%") continue;
      AddTextsOfLine(Trimmed(std::regex_replace(line, kColour, "")), language == "zh",
                     languages[language]);
    }
  }
  return languages;
}

// The most frequent words come first. Without the dictionary the result is empty, and with few
// suitable words it is shorter than count.
std::vector<std::string> JiebaWords(std::size_t count, std::size_t longest) {
  std::vector<std::pair<long long, std::string>> words;
  std::istringstream in(ReadFile("/usr/lib/python3/dist-packages/jieba/dict.txt"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string word;
    long long frequency = 0;
    // A line starts with the word and its frequency; what follows is ignored, and a line without a
    // number is skipped.
    if (!(fields >> word >> frequency)) continue;
    const std::u32string characters = ToUtf32(word);
    // The limit is in characters, not bytes: a word of two Chinese characters has length 2, though
    // it takes six bytes in UTF-8.
    if (characters.size() > longest) continue;
    if (!std::all_of(characters.begin(), characters.end(),
                     [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; })) {
      continue;
    }
    // The frequency is negated so that the ascending sort puts the most frequent word first. The
    // sort is stable, so words of equal frequency stay in the dictionary's order.
    words.emplace_back(-frequency, word);
  }
  std::stable_sort(words.begin(), words.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> most;
  for (std::size_t i = 0; i < words.size() && i < count; ++i) most.push_back(words[i].second);
  return most;
}

void CountReadings(const Texts& languages, Tally& tally) {
  for (const auto& [language, texts] : languages) {
    // Traditional Chinese under zh_TW is not tried as GBK, nor is any other language.
    const bool chinese = language == "zh_CN" || language == "zh";
    for (const std::string& text : texts) {
      tally.Count(
          "UTF-8", language, text,
          runtime::ReadingOf(text, runtime::FileMark::kNone) != runtime::TextReading::kUtf8);
      if (!chinese) continue;
      // A text that can't be converted is left out of the GBK count and doesn't count as misread.
      if (const std::optional<std::string> gbk = InGbk(text)) {
        // The tally gets the UTF-8 text here too, so lengths and examples mean the same on both
        // sides; only the reading is that of the GBK bytes.
        tally.Count(
            "GBK", language, text,
            runtime::ReadingOf(*gbk, runtime::FileMark::kNone) != runtime::TextReading::kLegacy);
      }
    }
  }
}

// Counts code points, so neither the bytes of UTF-8 nor the two units of a surrogate pair count
// separately.
std::size_t Characters(const std::string& utf8) { return ToUtf32(utf8).size(); }

std::optional<std::string> InGbk(const std::string& utf8) {
  const std::optional<std::u16string> wide = runtime::CodePageToUtf16(utf8);
  if (!wide) return std::nullopt;
  return runtime::Utf16ToLegacy(*wide);
}

void Tally::Count(const std::string& side, const std::string& language, const std::string& text,
                  bool misread) {
  // ASCII text has the same bytes in UTF-8 and GBK, so neither reading would be wrong, and
  // counting it would only lower the share of misread texts.
  if (runtime::IsAscii(text)) return;
  const std::size_t length = Characters(text);
  // Lengths 1 and 2 have buckets of their own, 3 stands for 3 to 40 and 41 for all above: a text
  // of 17 characters goes to 3, one of 95 to 41. Of and Print depend on these same keys.
  const std::size_t bucket = length <= 2 ? length : length <= 40 ? 3 : 41;
  Cell& cell = cells_[side][bucket][language];
  ++cell.counted;
  if (!misread) return;
  ++cell.misread;
  // The first three misread texts of a cell are kept, cut to 60 bytes.
  if (cell.examples.size() < 3) cell.examples.push_back(text.substr(0, 60));
}

Tally::Share Tally::Of(const std::string& side, std::size_t shortest, std::size_t longest) const {
  Share share;
  const auto found = cells_.find(side);
  if (found == cells_.end()) return share;
  for (const auto& [bucket, languages] : found->second) {
    const std::size_t low = bucket == 3 ? 3 : bucket;
    const std::size_t high = bucket == 3 ? 40 : bucket == 41 ? SIZE_MAX : bucket;
    // A bucket counts in full as soon as it overlaps the range asked for: 2 to 5 adds bucket 2 and
    // the whole of 3 to 40. Ranges that follow the bucket limits give exact sums.
    if (high < shortest || low > longest) continue;
    for (const auto& [language, cell] : languages) {
      share.misread += cell.misread;
      share.counted += cell.counted;
    }
  }
  return share;
}

void Tally::Print(const std::string& title, bool with_examples) const {
  std::printf("%s\n", title.c_str());
  // The keys must cover those that Count makes, because at() throws for one that is missing here.
  static const std::map<std::size_t, const char*> kNames = {
      {1, "1"}, {2, "2"}, {3, "3-40"}, {41, ">40"}};
  for (const auto& [side, buckets] : cells_) {
    std::vector<std::pair<double, std::string>> worst;
    for (const auto& [bucket, languages] : buckets) {
      std::size_t misread = 0, counted = 0;
      std::string examples;
      for (const auto& [language, cell] : languages) {
        misread += cell.misread;
        counted += cell.counted;
        for (const std::string& example : cell.examples) {
          // The limit is checked before an example is added, so the last one may take the line
          // past 200 bytes.
          if (with_examples && examples.size() < 200) {
            examples += " \"" + example + "\" (" + language + ")";
          }
        }
      }
      // The share is printed in percent: 5 misread of 200 gives 2.5000%.
      std::printf(
          "  %-5s %-4s %7zu of %9zu misread (%.4f%%)%s\n", side.c_str(), kNames.at(bucket), misread,
          counted,
          counted ? 100.0 * static_cast<double>(misread) / static_cast<double>(counted) : 0.0,
          examples.c_str());
    }
  }
}

}  // namespace real_text
