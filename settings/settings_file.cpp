#include "settings/settings_file.h"

#include <cstring>
#include <vector>

namespace settings {
namespace {

using runtime::OrEmpty;

// The program's settings file, joined to its folder as a Windows path.
constexpr char kSettingsFileName[] = "\\Start.ini";

bool BlocksEqual(const runtime::ByteBlock* first, const runtime::ByteBlock* second) {
  const std::uint32_t count = runtime::BlockCount(first);
  // Counts must match first, as CompareBytes reads the same length from both sides.
  if (count != runtime::BlockCount(second)) return false;
  if (count == 0) return true;
  return CompareBytes(runtime::BlockBytes(first), runtime::BlockBytes(second), count) == 0;
}

}  // namespace

runtime::OwnedText SettingsPath() {
  runtime::OwnedText directory = runtime::RunDirectory();
  runtime::OwnedText path = JoinTexts({directory, kSettingsFileName});
  runtime::ReleaseValue(directory);
  return path;
}

// Measures first, then copies into one allocation that the caller releases. "C:\App" and
// "\Start.ini" take 6 + 10 + 1 = 17 bytes, with the terminator at offset 16.
runtime::OwnedText JoinTexts(std::initializer_list<const char*> parts) {
  std::vector<std::size_t> lengths;
  lengths.reserve(parts.size());
  std::size_t total = 1;
  for (const char* part : parts) {
    lengths.push_back(TextLength(part));
    total += lengths.back();
  }
  auto* joined = static_cast<char*>(runtime::AllocateValue(total));
  std::size_t offset = 0;
  std::size_t index = 0;
  for (const char* part : parts) {
    // An absent part has length 0, and memcpy must not be given its null pointer.
    if (lengths[index] != 0) std::memcpy(joined + offset, part, lengths[index]);
    offset += lengths[index];
    ++index;
  }
  joined[offset] = '\0';
  return joined;
}

std::size_t TextLength(const char* text) { return text == nullptr ? 0 : std::strlen(text); }

// Bytes compare as unsigned, so 0x80 sorts after 0x7F.
int CompareBytes(const unsigned char* first, const unsigned char* second, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (first[i] != second[i]) return first[i] < second[i] ? -1 : 1;
  }
  return 0;
}

bool SettingsFilePresent() {
  static const runtime::ByteBlock kEmptyBlock{1, 0};
  runtime::OwnedText path = SettingsPath();
  // An item call first, in the program's section but of no item it stores:
  // the run time then knows the file for one the item calls use, reads it
  // whole from where those keep it, however large, and keeps a file that is
  // there but cannot be read from being saved over.
  runtime::ReleaseValue(runtime::ReadConfigItem(OrEmpty(path), kSection, "", nullptr));
  runtime::ByteBlock* content = runtime::ReadWholeFile(OrEmpty(path));
  runtime::ReleaseValue(path);
  const bool empty = BlocksEqual(content, &kEmptyBlock);
  runtime::ReleaseValue(content);
  return !empty;
}

}  // namespace settings
