// The memory of the values the run time hands out, counted so tests can
// prove every value was released.
#include <cstdio>
#include <cstdlib>

#include "runtime/core/run_time/run_time.h"
#include "runtime/core/values/shared_values.h"
#include "runtime/core/values/text_reading.h"
#include "runtime/runtime.h"

namespace runtime {

void* AllocateValue(std::size_t byte_count) {
  // malloc(0) may return null; a value always has an address of its own.
  void* value = std::malloc(byte_count == 0 ? 1 : byte_count);
  if (value == nullptr) {
    std::fputs("tavrelle: out of memory\n", stderr);
    std::abort();
  }
  ++TheRunTime().live_values;
  return value;
}

void ReleaseValue(void* value) {
  if (value == nullptr) return;
  const SharedRelease shared = ReleaseShared(value);
  if (shared == SharedRelease::kStillHandedOut) return;
  if (shared == SharedRelease::kNotShared) --TheRunTime().live_values;
  ForgetReading(value);
  if (TheRunTime().window) TheRunTime().window->ValueReleased(value);
  if (shared == SharedRelease::kNotShared) std::free(value);
}

std::size_t LiveValueCount() { return TheRunTime().live_values + SharedHandOutCount(); }

}  // namespace runtime
