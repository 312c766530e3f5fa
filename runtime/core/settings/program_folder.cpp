// The program's folder, or the one a test put in its place. Kept here, not
// by the run time's instance: the file access below it reads from it.
#include <optional>
#include <string>

#include "runtime/core/settings/file_access.h"

namespace runtime {
namespace {

// Outer nullopt: none put; inner nullopt: no folder at all.
std::optional<std::optional<std::string>>& FolderForTesting() {
  static std::optional<std::optional<std::string>> folder;
  return folder;
}

}  // namespace

std::optional<std::string> ProgramFolder() {
  const std::optional<std::optional<std::string>>& folder = FolderForTesting();
  if (folder) return *folder;
  return ExecutableDirectory();
}

void PutProgramFolderForTesting(const std::optional<std::optional<std::string>>& folder) {
  FolderForTesting() = folder;
}

bool ProgramFolderIsForTesting() { return FolderForTesting().has_value(); }

}  // namespace runtime
