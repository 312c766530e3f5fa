#include "runtime/core/values/shared_values.h"

#include <unordered_map>
#include <utility>

namespace runtime {
namespace {

struct SharedValue {
  std::shared_ptr<const std::string> bytes;
  std::optional<TextReading> reading;
  std::size_t hand_outs = 0;
};

struct HandOuts {
  // By address; one thread runs the program.
  std::unordered_map<const void*, SharedValue> by_address;
  std::size_t live = 0;
};

HandOuts& TheHandOuts() {
  // Never destroyed: a value may be released while the process's static
  // objects are being destroyed.
  static auto* hand_outs = new HandOuts();
  return *hand_outs;
}

}  // namespace

OwnedText HandOutShared(std::shared_ptr<const std::string> bytes,
                        std::optional<TextReading> reading) {
  // Handed out to be read only: the program never writes into a text it
  // is given.
  auto* text = const_cast<char*>(bytes->c_str());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  const auto [found, first] = TheHandOuts().by_address.try_emplace(text);
  SharedValue& shared = found->second;
  if (!first && shared.reading != reading) {
    return HandOutShared(std::make_shared<const std::string>(*bytes), reading);
  }
  shared.bytes = std::move(bytes);
  shared.reading = reading;
  ++shared.hand_outs;
  ++TheHandOuts().live;
  if (reading) NoteReading(text, *reading);
  return text;
}

std::shared_ptr<const std::string> SharedBytesOf(const char* text) {
  if (text == nullptr) return nullptr;
  const auto& by_address = TheHandOuts().by_address;
  const auto found = by_address.find(text);
  return found == by_address.end() ? nullptr : found->second.bytes;
}

SharedRelease ReleaseShared(const void* value) {
  auto& by_address = TheHandOuts().by_address;
  const auto found = by_address.find(value);
  if (found == by_address.end()) return SharedRelease::kNotShared;
  --TheHandOuts().live;
  if (--found->second.hand_outs > 0) return SharedRelease::kStillHandedOut;
  by_address.erase(found);
  return SharedRelease::kLastHandOut;
}

std::size_t SharedHandOutCount() { return TheHandOuts().live; }

}  // namespace runtime
