#include <unistd.h>

#include <climits>

#include "runtime/file_access.h"
#include "runtime/values.h"

namespace runtime {
namespace {

struct Override {
  bool active = false;
  bool absent = false;
  std::string directory;
};

Override& RunDirectoryOverride() {
  static Override value;
  return value;
}

}  // namespace

void OverrideRunDirectoryForTesting(std::optional<std::string> directory, bool absent) {
  RunDirectoryOverride() = {true, absent, directory.value_or("")};
}

void ClearRunDirectoryOverride() { RunDirectoryOverride() = {}; }

Text RunDirectory() {
  const Override& override_value = RunDirectoryOverride();
  if (override_value.active) {
    return override_value.absent ? nullptr : NewText(override_value.directory);
  }
  // The executable itself, through any symlinks, not the current directory.
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return nullptr;
  std::string_view executable(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = executable.rfind('/');
  if (slash == std::string_view::npos) return nullptr;
  // The root directory is "/" itself; elsewhere no trailing separator.
  return NewText(executable.substr(0, slash == 0 ? 1 : slash));
}

}  // namespace runtime
