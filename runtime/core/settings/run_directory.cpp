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

std::optional<std::string> ProgramFolder() {
  const Override& override_value = RunDirectoryOverride();
  if (override_value.active) {
    if (override_value.absent) return std::nullopt;
    return override_value.directory;
  }
  return ExecutableDirectory();
}

OwnedText RunDirectory() {
  ++queries;
  const std::optional<std::string> directory = ProgramFolder();
  return directory ? NewText(*directory) : nullptr;
}

}  // namespace runtime
