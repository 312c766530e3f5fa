#include <unistd.h>

#include <climits>

#include "runtime/file_layer.h"

namespace runtime {

std::optional<std::string> ExecutableDirectory() {
  // The executable itself, through any symlinks, not the current directory.
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return std::nullopt;
  const std::string_view executable(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = executable.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // The root directory is "/" itself; elsewhere no trailing separator.
  return std::string(executable.substr(0, slash == 0 ? 1 : slash));
}

}  // namespace runtime
