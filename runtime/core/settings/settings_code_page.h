// What a settings file says about the code page of its texts, and the texts
// the user typed that are meant to be read as UTF-8.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "runtime/core/text/stored_text.h"

namespace runtime {

CodePageEvidence EvidenceOfFile(std::string_view file);

// Texts the user typed that are stored as UTF-8 and read so for certain only
// behind a UTF-8 byte order mark (EncodeForStore's needs_utf8_mark): shown as
// UTF-8, and a settings write of one adds the mark to its file. A few are
// remembered, by fingerprint, for the life of the window.
class TypedAsUtf8 {
 public:
  void Note(std::string_view text);
  bool Holds(std::string_view text) const;
  // The bytes of a typed text's stored form, noted where they are meant so.
  std::string Remembered(TypedForm form);

 private:
  struct Fingerprint {
    std::size_t size;
    std::size_t hash;
    bool operator==(const Fingerprint&) const = default;
  };
  static Fingerprint FingerprintOf(std::string_view text);
  std::deque<Fingerprint> texts_;
};

// Whether a UTF-8 byte order mark put before the file leaves every text in
// it read as it is read now, but for texts meant as UTF-8, which it makes
// certain: no line reads as GBK.
bool TakesUtf8Mark(std::string_view file, const TypedAsUtf8& typed);
// The evidence to show `text` with: the file's, with the mark where the text
// was typed to be read behind one.
CodePageEvidence EvidenceToShow(std::string_view text, CodePageEvidence file,
                                const TypedAsUtf8& typed);

}  // namespace runtime
