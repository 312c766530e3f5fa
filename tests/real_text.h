// Real text that nobody wrote for these tests, as Debian installs it, cut
// into texts of every length as a settings value could hold them, and a
// tally of how the stored-text rule reads them. Which sources the rule may
// be tuned on and which are only measured on is written down in
// docs/STORED_TEXT.md.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace real_text {

// Each language's distinct texts, UTF-8.
using Texts = std::map<std::string, std::set<std::string>>;

// The translations of the gettext catalogs under /usr/share/locale (each
// plural form a text of its own): the tuning set.
Texts Catalogs();
// Debian's translated documentation (debian-handbook, debian-reference,
// developers-reference, debian-faq): each line of its shown text (HTML tags
// taken out), each word, and in Chinese each phrase. Tuned on, as the
// catalogs are.
Texts Documentation();
// The manual pages under /usr/share/man/<language> (tables of a code page's
// characters apart: they list characters, they are not text) and the
// fortune cookies under /usr/share/games/fortunes: each line, each word, and
// in Chinese each phrase between punctuation. Held out.
Texts ManualPages();
Texts Fortunes();
// The words of a frequency list, most frequent first: python3-jieba's.
std::vector<std::string> JiebaWords(std::size_t count, std::size_t longest);

std::size_t Characters(const std::string& utf8);
// The text in GBK, as a Chinese Windows stores it, where GBK carries it.
std::optional<std::string> InGbk(const std::string& utf8);

class Tally;
// Counts how each text reads without a mark, as UTF-8, and the simplified
// Chinese ones (zh_CN, zh) also in GBK.
void CountReadings(const Texts& languages, Tally& tally);

// Misread texts by side, length and language; ASCII texts do not count.
class Tally {
 public:
  void Count(const std::string& side, const std::string& language, const std::string& text,
             bool misread);
  // misread / counted for one side, over lengths [shortest, longest].
  struct Share {
    std::size_t misread = 0, counted = 0;
  };
  Share Of(const std::string& side, std::size_t shortest, std::size_t longest) const;
  // Prints the figures, each side by length, with a few misread texts of
  // each where `with_examples` (never for held-out text, seen only as
  // totals).
  void Print(const std::string& title, bool with_examples) const;

 private:
  struct Cell {
    std::size_t misread = 0, counted = 0;
    std::vector<std::string> examples;
  };
  // side, length bucket (1, 2, 3 for 3 to 40, 41 for longer), language
  std::map<std::string, std::map<std::size_t, std::map<std::string, Cell>>> cells_;
};

}  // namespace real_text
