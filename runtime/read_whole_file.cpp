#include "runtime/file_access.h"
#include "runtime/values.h"

namespace runtime {

ByteBlock* ReadWholeFile(const char* path) {
  const std::optional<std::string> content = ReadRegularFile(path);
  if (!content) return nullptr;
  return NewBlock(reinterpret_cast<const unsigned char*>(content->data()), content->size());
}

}  // namespace runtime
