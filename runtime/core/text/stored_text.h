// Which code page a text the program holds is in. Settings values, box
// texts and paths are bytes; they are GBK (the settings format's own code
// page; on Windows the ANSI code page) or UTF-8, which other programs and
// editors write. A UTF-8 byte order mark decides for every text valid in
// UTF-8; without one, a text valid in only one is read in that one, and
// where both readings are valid the more plausible one wins (a tie goes to
// GBK), judged on the text alone. Both builds decide the same way, for
// showing a text and for storing what the user typed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace runtime {

enum class StoredCodePage { kGbk, kUtf8 };

struct CodePageEvidence {
  // A UTF-16 file: its texts reach the program as UTF-8, always.
  bool utf16_file = false;
  bool utf8_bom = false;
  // The code page that text typed for this file is stored in.
  StoredCodePage code_page = StoredCodePage::kGbk;

  bool operator==(const CodePageEvidence&) const = default;
};

StoredCodePage CodePageOf(std::string_view text, const CodePageEvidence& evidence);
std::u16string DecodeStored(std::string_view text, const CodePageEvidence& evidence);
// The start of a text, at most `units` UTF-16 units of it, decoded as
// DecodeStored would decode the whole; and how many bytes that start took.
struct DecodedPrefix {
  std::u16string text;
  std::size_t bytes = 0;
};
DecodedPrefix DecodeStoredPrefix(std::string_view text, const CodePageEvidence& evidence,
                                 std::size_t units);
// The text, given in pieces that split no character, in that code page, or
// nullopt where the code page cannot carry it.
std::optional<std::string> EncodeIn(StoredCodePage code_page,
                                    std::span<const std::u16string_view> pieces);
// Typed text as it is stored: in the file's code page where that carries
// every character and reads back as typed; otherwise UTF-8. UTF-8 that
// reads as UTF-8 only behind a byte order mark needs the mark added to the
// file (which the settings engine does on the write of these bytes).
struct TypedForm {
  std::string bytes;
  bool needs_utf8_mark = false;
};
TypedForm EncodeForStore(std::span<const std::u16string_view> pieces,
                         const CodePageEvidence& evidence);
inline TypedForm EncodeForStore(std::u16string_view text, const CodePageEvidence& evidence) {
  return EncodeForStore(std::span<const std::u16string_view>(&text, 1), evidence);
}

}  // namespace runtime
