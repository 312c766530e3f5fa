#pragma once

#include <optional>
#include <string>

namespace runtime::posix {

// ReadRegularFile for a path that is already the system's own: nothing in it
// is translated again.
std::optional<std::string> ReadNativeFile(const std::string& path);

}  // namespace runtime::posix
