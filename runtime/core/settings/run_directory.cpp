#include "runtime/core/settings/file_access.h"
#include "runtime/core/window/values.h"

namespace runtime {
namespace {

struct Override {
  bool active = false;
  bool absent = false;
  std::string directory;
};

std::size_t queries = 0;

Override& RunDirectoryOverride() {
  static Override value;
  return value;
}

}  // namespace

void OverrideRunDirectoryForTesting(std::optional<std::string> directory, bool absent) {
  RunDirectoryOverride() = {true, absent, directory.value_or("")};
}

void ClearRunDirectoryOverride() { RunDirectoryOverride() = {}; }

std::size_t RunDirectoryQueries() { return queries; }

OwnedText RunDirectory() {
  ++queries;
  const Override& override_value = RunDirectoryOverride();
  if (override_value.active) {
    return override_value.absent ? nullptr : NewText(override_value.directory);
  }
  const std::optional<std::string> directory = ExecutableDirectory();
  return directory ? NewText(*directory) : nullptr;
}

}  // namespace runtime
