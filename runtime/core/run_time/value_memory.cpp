// The memory of the values the run time hands out, counted so tests can
// prove every value was released.
#include <cstdio>
#include <cstdlib>

#include "runtime/core/run_time/run_time.h"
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
  RunTime& run_time = TheRunTime();
  --run_time.live_values;
  if (!run_time.text_readings.empty()) run_time.text_readings.erase(value);
  if (run_time.window) run_time.window->ValueReleased(value);
  std::free(value);
}

void NoteReading(const char* text, TextReading reading) {
  if (text != nullptr) TheRunTime().text_readings[text] = reading;
}

std::optional<TextReading> NotedReading(const char* text) {
  const auto& readings = TheRunTime().text_readings;
  const auto found = readings.find(text);
  if (found == readings.end()) return std::nullopt;
  return found->second;
}

std::size_t LiveValueCount() { return TheRunTime().live_values; }

}  // namespace runtime
