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
    trail_owed = IsGbkLead(byte);
    return true;
  }
};

// Once one form has failed, the other is followed on its own, a character
// at a time.
bool RestIsGbk(std::string_view text, std::size_t at, GbkFollower gbk) {
  for (; at < text.size(); ++at) {
    if (!gbk.trail_owed) {
      at = FindNonAscii(text, at);
      if (at == std::string_view::npos) return true;
    }
    if (!gbk.Take(static_cast<unsigned char>(text[at]))) return false;
  }
  return !gbk.trail_owed;
}

bool RestIsUtf8(std::string_view text, std::size_t at, Utf8Follower utf8) {
  for (; at < text.size(); ++at) {
    if (utf8.owed == 0) {
      at = FindNonAscii(text, at);
      if (at == std::string_view::npos) return true;
    }
    if (!utf8.Take(static_cast<unsigned char>(text[at]))) return false;
  }
  return utf8.owed == 0;
}

}  // namespace

ByteForms FormsOf(std::string_view text) {
  ByteForms forms;
  forms.first_non_ascii = FindNonAscii(text);
  Utf8Follower utf8;
  GbkFollower gbk;
  for (std::size_t at = forms.first_non_ascii; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Between characters in both forms, a run of ASCII is stepped over whole.
    if (byte < 0x80 && utf8.owed == 0 && !gbk.trail_owed) {
      at = FindNonAscii(text, at);
      if (at == std::string_view::npos) break;
      --at;
      continue;
    }
    const bool utf8_goes_on = utf8.Take(byte);
    const bool gbk_goes_on = gbk.Take(byte);
    if (!utf8_goes_on || !gbk_goes_on) {
      forms.utf8 = utf8_goes_on && RestIsUtf8(text, at + 1, utf8);
      forms.gbk_structure = gbk_goes_on && RestIsGbk(text, at + 1, gbk);
      return forms;
    }
  }
  // A character cut off at the end is no character.
  forms.utf8 = utf8.owed == 0;
  forms.gbk_structure = !gbk.trail_owed;
  return forms;
}

}  // namespace runtime
