#pragma once

#include <optional>
#include <string>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/file_replace.h"
#include "runtime/file_layer.h"

namespace runtime::posix {

// ReadRegularFile for a path that is already the system's own: nothing in it
// is translated again.
std::optional<std::string> ReadNativeFile(const std::string& path);
std::optional<std::size_t> ReadNativeFileInto(const std::string& path, const ReadDestination& room);
// ReadProblem for such a path.
SaveResult NativeReadProblem(const std::string& path);

}  // namespace runtime::posix
