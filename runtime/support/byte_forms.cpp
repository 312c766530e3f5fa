#include "runtime/support/byte_forms.h"

#include "runtime/support/ascii.h"

namespace runtime {
namespace {

// UTF-8 as a machine of the bytes still owed by the current character and
// the range the next one must fall in: a lead fixes both, which rules out
// overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Follower {
  int owed = 0;
  unsigned char low = 0x80, high = 0xBF;  // of the next continuation byte

  // False at a byte that cannot stand where it stands.
  bool Take(unsigned char byte) {
    if (owed > 0) {
      if (byte < low || byte > high) return false;
      --owed;
      low = 0x80;
      high = 0xBF;
      return true;
    }
    if (byte < 0x80) return true;
    if (byte >= 0xC2 && byte <= 0xDF) {
      owed = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      owed = 2;
      if (byte == 0xE0) low = 0xA0;   // below U+0800: overlong
      if (byte == 0xED) high = 0x9F;  // surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      owed = 3;
      if (byte == 0xF0) low = 0x90;   // below U+10000: overlong
      if (byte == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
      return false;
    }
    return true;
  }
};

struct GbkFollower {
  bool trail_owed = false;

  bool Take(unsigned char byte) {
    if (trail_owed) {
      trail_owed = false;
      return byte >= 0x40 && byte != 0x7F && byte != 0xFF;
    }
    if (byte == 0xFF) return false;
    trail_owed = byte >= 0x81;
    return true;
  }
};

}  // namespace

ByteForms FormsOf(std::string_view text) {
  ByteForms forms;
  forms.first_non_ascii = FindNonAscii(text);
  Utf8Follower utf8;
  GbkFollower gbk;
  std::size_t at = forms.first_non_ascii;
  while (at < text.size() && (forms.utf8 || forms.gbk_structure)) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Between characters in both forms, a run of ASCII is stepped over whole.
    if (byte < 0x80 && utf8.owed == 0 && !gbk.trail_owed) {
      at = FindNonAscii(text, at);
      continue;
    }
    if (forms.utf8 && !utf8.Take(byte)) {
      forms.utf8 = false;
      utf8 = Utf8Follower();
    }
    if (forms.gbk_structure && !gbk.Take(byte)) {
      forms.gbk_structure = false;
      gbk = GbkFollower();
    }
    ++at;
  }
  // A character cut off at the end is no character.
  if (utf8.owed != 0) forms.utf8 = false;
  if (gbk.trail_owed) forms.gbk_structure = false;
  return forms;
}

}  // namespace runtime
