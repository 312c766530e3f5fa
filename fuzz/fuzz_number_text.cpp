// Any text reads as a number without a crash; every finite double that
// NumberToText writes reads back as the same double.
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
  return 0;
}
