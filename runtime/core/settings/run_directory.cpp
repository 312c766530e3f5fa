/*
 * Answers where the program's folder and its settings folder are, working both out afresh on each
 * call. A test override, held in one value shared by the whole process, replaces both answers
 * until it is cleared.
 */
#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/settings_folder.h"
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

// The folder whose Start.ini the program reads and writes. Asked anew every
// time, as the program builds its settings path for every access.
std::optional<std::string> SettingsFolder() {
  if (RunDirectoryOverride().active) return ProgramFolder();
  SettingsFolderFacts facts;
  facts.program_folder = ExecutableDirectory();
  if (facts.program_folder) {
    const std::string beside = *facts.program_folder + "\\Start.ini";
    facts.settings_file_beside_program = FileExists(beside);
    // The write test runs only when no Start.ini lies beside the program, since an existing file
    // already counts for this folder.
    facts.program_folder_writable =
        !facts.settings_file_beside_program && FolderIsWritable(*facts.program_folder);
  }
  // The user's folder is looked up only as the fallback; left unset, it makes ChooseSettingsFolder
  // return the program's folder.
  if (!facts.settings_file_beside_program && !facts.program_folder_writable) {
    facts.user_folder = UserSettingsFolder();
  }
  return ChooseSettingsFolder(facts);
}

OwnedText RunDirectory() {
  // Counted before the lookup, so a query that finds no folder and returns null counts too.
  ++queries;
  const std::optional<std::string> directory = SettingsFolder();
  return directory ? NewText(*directory) : nullptr;
}

}  // namespace runtime
