#include <cstring>

#include "runtime/file_access.h"
#include "runtime/values.h"

namespace runtime {

// The bytes go straight into the block the program receives: a large file
// is held once, not twice.
ByteBlock* ReadWholeFile(const char* path) {
  ByteBlock* block = nullptr;
  std::size_t block_room = 0;
  const std::optional<std::size_t> length = ReadRegularFileInto(path, [&](std::size_t size) {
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

}  // namespace runtime
