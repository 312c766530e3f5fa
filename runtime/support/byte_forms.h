// Which forms a text's bytes have, found in one pass: where its first byte
// outside ASCII is, whether it is valid UTF-8, and whether it has GBK's
// byte structure. A caption of many megabytes is judged where it enters,
// once, at about memory speed: runs of ASCII are stepped over eight bytes
// at a time, and both forms are followed byte by byte over the rest.
#pragma once

#include <cstddef>
#include <string_view>

namespace runtime {

struct ByteForms {
  // npos for a text of ASCII alone, which has both forms.
  std::size_t first_non_ascii = std::string_view::npos;
  bool utf8 = true;
  // GBK's structure: a lead byte from 0x81 to 0xFE takes a trail from 0x40
  // to 0xFE but 0x7F; 0x80 (the euro sign) stands alone; 0xFF is nothing.
  // Which pairs the code page assigns is the converter's to say.
  bool gbk_structure = true;
};

ByteForms FormsOf(std::string_view text);

// A byte that leads a two-byte GBK character (0x81 to 0xFE).
constexpr bool IsGbkLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

}  // namespace runtime
