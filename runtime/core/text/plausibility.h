// How plausible a reading of a stored text is as something a person wrote:
// the measure that picks GBK or UTF-8 for bytes valid in both. A misread
// turns words of one script into a jumble: hanzi wedged between Latin
// letters, runs of rare hanzi, or hanzi that all come from one row of the
// GBK table (a UTF-8 alphabet's letters share their first byte, which GBK
// takes as the row), or letters of several alphabets inside one word.
#pragma once

#include <string_view>

namespace runtime {

// The implausibility of a reading, summed over its characters outside ASCII
// and its words; 0 for a text of ASCII alone. Lower is more plausible; two
// readings of the same bytes compare directly.
double ReadingCost(std::u16string_view reading);

// The extra implausibility of taking `bytes` as GBK that a reading's
// characters cannot show: neighbouring double-byte characters from one row
// of the table, and pairs whose second byte is ASCII.
double GbkRowCost(std::string_view bytes);

}  // namespace runtime
