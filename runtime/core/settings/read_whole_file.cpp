#include <cstring>
#include <string>
#include <string_view>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/stored_path.h"
#include "runtime/core/window/values.h"

namespace runtime {

std::optional<std::string> ReadIntoString(
    const std::function<std::optional<std::size_t>(const ReadDestination&)>& read) {
  std::string bytes;
  const std::optional<std::size_t> length = read([&](std::size_t size) {
    bytes.resize(size);
    return bytes.data();
  });
  if (!length) return std::nullopt;
  bytes.resize(*length);
  return bytes;
}

std::optional<std::string> ReadRegularFile(const char* path) {
  return ReadIntoString(
      [&](const ReadDestination& room) { return ReadRegularFileInto(path, room); });
}

namespace {

bool IsAbsolute(std::string_view path) {
  return path.starts_with('/') || path.starts_with('\\') || (path.size() >= 2 && path[1] == ':');
}

// A relative path names a file beside the program, as Start.ini is, whatever
// folder the program was started from.
std::string Resolved(std::string_view given) {
  if (given.empty() || IsAbsolute(given)) return std::string(given);
  const std::optional<std::string> folder = ProgramFolder();
  return folder ? *folder + "\\" + std::string(given) : std::string(given);
}

ByteBlock* ReadBlock(const std::string& resolved) {
  ByteBlock* block = nullptr;
  std::size_t block_room = 0;
  const std::optional<std::size_t> length =
      ReadRegularFileInto(resolved.c_str(), [&](std::size_t size) {
        ByteBlock* larger = NewBlock(nullptr, size);
        if (block != nullptr) {
          std::memcpy(BlockBytes(larger), BlockBytes(block), block_room);
          ReleaseValue(block);
        }
        block = larger;
        block_room = size;
        return reinterpret_cast<char*>(BlockBytes(block));
      });
  if (!length) {
    ReleaseValue(block);
    return nullptr;
  }
  if (block == nullptr) block = NewBlock(nullptr, 0);
  block->count = static_cast<std::uint32_t>(*length);
  return block;
}

}  // namespace

// The bytes go straight into the block the program receives: a large file
// is held once, not twice. A path may be read in more than one code page;
// the first reading that names a readable file is taken.
ByteBlock* ReadWholeFile(const char* path) {
  for (const std::string& reading : PathReadings(OrEmpty(path))) {
    if (ByteBlock* block = ReadBlock(Resolved(reading))) return block;
  }
  return nullptr;
}

}  // namespace runtime
