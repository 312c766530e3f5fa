// The readings of the live texts, kept beside the values themselves.
#include "runtime/core/values/text_reading.h"

#include <unordered_map>

namespace runtime {
namespace {

// One thread runs the program. Never destroyed: a value may be released
// while the process's static objects are being destroyed.
std::unordered_map<const void*, TextReading>& Readings() {
  static auto* readings = new std::unordered_map<const void*, TextReading>();
  return *readings;
}

}  // namespace

void NoteReading(const char* text, TextReading reading) {
  if (text != nullptr) Readings()[text] = reading;
}

std::optional<TextReading> NotedReading(const char* text) {
  const auto& readings = Readings();
  const auto found = readings.find(text);
  if (found == readings.end()) return std::nullopt;
  return found->second;
}

void ForgetReading(const void* value) {
  auto& readings = Readings();
  if (!readings.empty()) readings.erase(value);
}

}  // namespace runtime
