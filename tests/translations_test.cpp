// The stored-text rule measured on real text: the translations of the
// gettext catalogs installed under /usr/share/locale, read from the .mo
// files themselves. Every short translated text, as UTF-8 without a byte
// order mark, must read as UTF-8; the simplified Chinese ones, as a Chinese
// Windows stores them in GBK, must read as GBK.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/text/stored_text.h"
#include "runtime/support/ascii.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

namespace {

namespace fs = std::filesystem;
using runtime::FileMark;
using runtime::TextReading;

constexpr const char* kLocales = "/usr/share/locale";

std::uint32_t Word(const std::string& bytes, std::size_t at, bool swap) {
  if (at + 4 > bytes.size()) return 0;
  std::uint32_t word;
  std::memcpy(&word, bytes.data() + at, 4);
  return swap ? __builtin_bswap32(word) : word;
}

// The translated texts of one catalog; each plural form is a text of its own.
std::vector<std::string> Translations(const fs::path& catalog) {
  std::ifstream in(catalog, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::uint32_t kMagic = 0x950412DE;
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
    if (std::size_t{offset} + length > bytes.size()) continue;
    const std::string entry = bytes.substr(offset, length);
    for (std::size_t at = 0; at <= entry.size();) {
      const std::size_t end = std::min(entry.find('\0', at), entry.size());
      texts.push_back(entry.substr(at, end - at));
      at = end + 1;
    }
  }
  return texts;
}

std::size_t Characters(const std::string& utf8) { return runtime::Utf8ToUtf16Lenient(utf8).size(); }

// Each language's distinct texts of 3 to 40 characters that are valid UTF-8.
std::map<std::string, std::set<std::string>> ShortTranslations() {
  std::map<std::string, std::set<std::string>> languages;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(kLocales, error)) {
    if (entry.path().extension() != ".mo") continue;
    const std::string language = fs::relative(entry.path(), kLocales).begin()->string();
    for (std::string& text : Translations(entry.path())) {
      if (!runtime::IsValidUtf8(text)) continue;
      const std::size_t length = Characters(text);
      if (length >= 3 && length <= 40) languages[language].insert(std::move(text));
    }
  }
  return languages;
}

const std::map<std::string, std::set<std::string>>& Catalogs() {
  static const auto* languages =
      new std::map<std::string, std::set<std::string>>(ShortTranslations());
  return *languages;
}

TEST(Translations, EveryLanguageReadsAsUtf8WithoutAMark) {
  const auto& languages = Catalogs();
  ASSERT_GE(languages.size(), 50u) << "the test machine's catalogs are missing";
  std::size_t total = 0, misread = 0;
  std::vector<std::string> report;
  for (const auto& [language, texts] : languages) {
    std::size_t wrong = 0;
    std::string example;
    for (const std::string& text : texts) {
      if (runtime::ReadingOf(text, FileMark::kNone) == TextReading::kUtf8) continue;
      if (runtime::IsAscii(text)) continue;  // the same characters either way
      if (wrong++ == 0) example = text;
    }
    total += texts.size();
    misread += wrong;
    if (wrong > 0) {
      report.push_back(language + " " + std::to_string(wrong) + "/" + std::to_string(texts.size()) +
                       " (\"" + example + "\")");
    }
    if (texts.size() >= 50) {
      EXPECT_LE(wrong * 100, texts.size()) << language << ", first: " << example;
    }
  }
  std::printf("UTF-8 translations misread: %zu of %zu in %zu languages\n", misread, total,
              languages.size());
  for (const std::string& line : report) std::printf("  %s\n", line.c_str());
  EXPECT_LE(misread * 1000, total);
}

TEST(Translations, SimplifiedChineseInGbkReadsAsGbk) {
  const auto found = Catalogs().find("zh_CN");
  ASSERT_NE(found, Catalogs().end());
  std::size_t total = 0, misread = 0;
  for (const std::string& text : found->second) {
    const std::optional<std::u16string> wide = runtime::CodePageToUtf16(text);
    if (!wide) continue;
    const std::optional<std::string> bytes = runtime::Utf16ToLegacy(*wide);
    if (!bytes) continue;  // characters GBK does not have
    ++total;
    if (runtime::IsAscii(*bytes)) continue;
    if (runtime::ReadingOf(*bytes, FileMark::kNone) == TextReading::kLegacy) continue;
    if (++misread <= 5) std::printf("  GBK read as UTF-8: %s\n", text.c_str());
  }
  std::printf("GBK simplified Chinese translations misread: %zu of %zu\n", misread, total);
  ASSERT_GE(total, 10000u) << "the test machine's catalogs are missing";
  EXPECT_LE(misread * 10000, total);
}

}  // namespace
