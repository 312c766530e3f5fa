// The settings file format: INI text as the classic Windows profile functions
// read it, with writes that change only the line they must.
//
// Reading: LF, CR and CRLF end lines; names and values are trimmed of spaces,
// tabs, 0x0A-0x0D and 0x1A, and so are the section and key asked for; names
// match ASCII case-insensitively; a value in one matching pair of quotes reads
// without them; ';' starts a comment line; a section header runs to the last
// ']' on its line; a line without '=' is a key with no value; the first
// matching section and the first matching key win. A line that is not valid
// UTF-8 is scanned as GBK, so a trail byte is never taken for '=', ']' or a
// letter to fold.
//
// Files may start with a UTF-8 byte order mark (kept) or be UTF-16 with a
// byte order mark (converted to and from the run time's code page once, when
// the document is made and when its bytes are taken).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/text/stored_text.h"

namespace runtime {

// One file's content held in memory and edited in place. Each lookup is one
// pass that stops at the wanted item; a section once found is remembered, so
// further items of it cost only the section's own lines.
class ProfileDocument {
 public:
  explicit ProfileDocument(std::string file);

  struct Item {
    std::string value;  // in the run time's code page
    bool has_value;     // false for a line without '='
    // Where the value stands in a file of bytes; npos in a UTF-16 file.
    std::size_t offset = std::string::npos;
  };
  // nullopt when the section or the key is missing.
  std::optional<Item> Find(std::string_view section, std::string_view key);
  // Whether the item has a value of exactly these bytes, compared where the
  // file holds it: a value of megabytes is not copied to be compared.
  bool Holds(std::string_view section, std::string_view key, std::string_view value);
  // Hands `see` the item's value as Find gives it, without a copy where the
  // file is bytes; `see` is not called for a missing item or one without
  // '='. The view lasts only for the call.
  void SeeValue(std::string_view section, std::string_view key,
                const std::function<void(std::string_view value)>& see);

  enum class WriteOutcome { kUnchanged, kChanged, kImpossible };
  // An existing item keeps its key's spelling (NAME= stays NAME=); a new one
  // is written as `key` is spelled. CR and LF inside the value become spaces; a value that would
  // not read back as written is put in double quotes. Impossible: a name that would not read back
  // as itself, or a text the file's encoding cannot carry; the document is then left as it was.
  WriteOutcome Write(std::string_view section, std::string_view key, std::string_view value);

  static bool IsUtf16(std::string_view file);
  // Whether a section or key name as the file spells it is the one wanted,
  // as the lookups match names.
  static bool NameMatches(std::string_view in_file, std::string_view wanted);
  FileMark Mark() const;

  // What a file of bytes holds outside one stretch of it (an item's value),
  // as its writer's code page shows through it.
  struct Surroundings {
    bool has_non_ascii = false;
    bool valid_utf8 = true;
    bool valid_legacy = true;
    // Over text valid in both: which reading is likelier, and by how much
    // the UTF-8 one (in the cost units of text_likelihood.h).
    Likelier likelier = Likelier::kAboutEqual;
    int utf8_advantage = 0;
    ReadingCosts costs;
    // Whether the rest is UTF-8 beyond doubt: valid only so, or likelier
    // so by far more than any short text of the other code page scores.
    bool SurelyUtf8() const;
  };
  Surroundings SurroundingsOf(std::size_t offset, std::size_t size) const;
  // The same with one more text of the file counted: the rest of a file
  // and the value left out of it make the whole, without a second pass.
  static Surroundings Including(Surroundings rest, std::string_view text);
  // The reading the rest of a file gives a text its own bytes leave open:
  // UTF-8 where the rest surely is.
  static std::optional<TextReading> ReadingToldBy(const Surroundings& rest);
  // How a text of the file reads (stored_text.h): by its own bytes and
  // mark, and where those leave it open, by the rest of the file. `text`
  // lies in the file's bytes at `offset`, or is new there (npos).
  TextReading ReadingOf(std::string_view text, std::size_t offset) const;
  TextReading ReadingOf(const Item& item) const { return ReadingOf(item.value, item.offset); }
  // A UTF-8 byte order mark stands before the start of a first line that
  // holds something: Windows' profile functions take the mark for part of
  // that line.
  bool MarkHidesFirstLine() const;

  // Makes a file of bytes UTF-16LE with its byte order mark, each line's
  // texts (an item's value apart from the rest of its line) given as
  // `decode` reads them; `ours` tells the items whose values are decoded as
  // the program reads them (`decode` is told so). False, and the document
  // left as it was, where a text does not decode or the file would grow
  // past the size limit.
  // `our_value` is where the text stands in the file for one of `ours`
  // values, npos for any other text.
  using Decoder =
      std::function<std::optional<std::u16string>(std::string_view text, std::size_t our_value)>;
  using ItemFilter = std::function<bool(std::string_view section, std::string_view key)>;
  bool ConvertToUtf16(const Decoder& decode, const ItemFilter& ours);
  bool changed() const { return changed_; }
  // The bytes it was made from, for a file read as bytes and not changed.
  std::string_view UnchangedBytes() const;
  // The file's bytes; the document is empty afterwards.
  std::string TakeBytes();
  // Characters the lookups have stepped over, so tests can prove the cost of
  // a lookup without timing it.
  std::uint64_t scanned() const { return scanned_; }

 private:
  template <typename Char>
  struct Content {
    std::basic_string<Char> text;
    std::size_t start = 0;  // past the byte order mark
    // Sections found so far: the name asked for and where its header starts.
    std::vector<std::pair<std::basic_string<Char>, std::size_t>> sections;
  };
  enum class Encoding { kBytes, kUtf16Le, kUtf16Be };

  Encoding encoding_;
  Content<char> bytes_;
  Content<char16_t> units_;
  std::string odd_tail_;  // a last byte that makes no whole UTF-16 unit
  bool changed_ = false;
  std::uint64_t scanned_ = 0;

  template <typename Char>
  friend struct ProfileScan;
};

// The value one line of the file gives its item, read as the format reads
// it (trimmed, out of its quotes); nullopt for a line that is no item with
// a value.
std::optional<std::string_view> ProfileLineValue(std::string_view line);

}  // namespace runtime
