#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/file_replace.h"
#include "runtime/file_layer.h"

namespace runtime::posix {

// ReadRegularFile for a path that is already the system's own: nothing in it
// is translated again.
std::optional<std::string> ReadNativeFile(const std::string& path, FileStamp* stamp = nullptr);
std::optional<std::size_t> ReadNativeFileInto(const std::string& path, const ReadDestination& room,
                                              FileStamp* stamp = nullptr);
// The stamp of a file open as `descriptor`, whose status is `status`.
FileStamp StampOf(int descriptor, const struct stat& status);
// StampOfFile for a path that is already the system's own.
std::optional<FileStamp> StampOfNativeFile(const std::string& path);
// ReadProblem for such a path.
SaveResult NativeReadProblem(const std::string& path);

}  // namespace runtime::posix
