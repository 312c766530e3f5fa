// The settings file format: INI text as the classic Windows profile functions
// read it, with writes that change only the line they must.
//
// Reading: LF, CR and CRLF end lines; names and values are trimmed of spaces,
// tabs, 0x0A-0x0D and 0x1A; names match ASCII case-insensitively; a value in
// one matching pair of quotes reads without them; ';' starts a comment line; a
// line without '=' is a key with no value; the first matching section and the
// first matching key win. A line that is not valid UTF-8 is scanned as GBK, so
// a trail byte is never taken for '=', ']' or a letter to fold.
//
// Files may start with a UTF-8 byte order mark (skipped) or be UTF-16 with a
// byte order mark (converted to and from the run time's code page).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The value of the item, byte for byte; nullopt if the section or key is missing.
std::optional<std::string> ReadProfileItem(std::string_view file, std::string_view section,
                                           std::string_view key);

struct ProfileUpdate {
  enum class Outcome { kUnchanged, kChanged, kImpossible } outcome;
  std::string file;  // the new file bytes when changed
};

// The file with the item set to the value. CR and LF inside the value become
// spaces; a value that would not read back as written is put in double
// quotes. Every other line stays byte for byte.
ProfileUpdate UpdateProfileItem(std::string_view file, std::string_view section,
                                std::string_view key, std::string_view value);

}  // namespace runtime
