#pragma once

#include <optional>
#include <string>

#include "runtime/file_layer.h"

namespace runtime::posix {

// ReadRegularFile for a path that is already the system's own: nothing in it
// is translated again.
std::optional<std::string> ReadNativeFile(const std::string& path);
std::optional<std::size_t> ReadNativeFileInto(const std::string& path, const ReadDestination& room);

}  // namespace runtime::posix
