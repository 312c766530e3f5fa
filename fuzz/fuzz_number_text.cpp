// Any text reads as a number without a crash; every finite double that
// NumberToText writes reads back as the same double; a number below one,
// however many zeros follow its point, never reads as infinity.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)runtime::TextToNumber(text.c_str());
  if (size >= sizeof(double)) {
    double number = 0;
    std::memcpy(&number, data, sizeof number);
    if (std::isfinite(number)) {
      runtime::OwnedText written = runtime::NumberToText(number);
      const double back = runtime::TextToNumber(written);
      runtime::ReleaseValue(written);
      if (std::bit_cast<std::uint64_t>(back) != std::bit_cast<std::uint64_t>(number)) std::abort();
    }
  }
  if (size >= 3) {
    // "0." then up to 4095 zeros, digits from the input, and an exponent no
    // larger than the count of zeros: the value is below one (and may round
    // to it).
    const std::size_t zeros = (static_cast<std::size_t>(data[0]) << 4 | data[1] >> 4) & 0xFFF;
    const std::size_t exponent = zeros == 0 ? 0 : data[2] % (zeros + 1);
    std::string tiny = "0." + std::string(zeros, '0');
    for (std::size_t i = 3; i < size; ++i) tiny += static_cast<char>('0' + data[i] % 10);
    tiny += "1e" + std::to_string(exponent);
    const double value = runtime::TextToNumber(tiny.c_str());
    if (!(value >= 0 && value <= 1)) std::abort();
  }
  return 0;
}
