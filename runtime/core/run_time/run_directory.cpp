// The folder whose Start.ini the program reads and writes, which tests may
// move to a folder of their own.
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/settings_folder.h"
#include "runtime/core/text/code_page.h"
#include "runtime/core/values/values.h"

namespace runtime {
namespace {

// Asked anew every time, as the program builds its settings path for every
// access.
std::optional<std::string> SettingsFolder() {
  if (TheRunTime().program_folder_override) return ProgramFolder();
  SettingsFolderFacts facts;
  facts.program_folder = ExecutableDirectory();
  if (facts.program_folder) {
    const std::string beside = *facts.program_folder + "\\Start.ini";
    facts.settings_file_beside_program = FileExists(beside);
    facts.program_folder_writable =
        !facts.settings_file_beside_program && FolderIsWritable(*facts.program_folder);
  }
  const bool shared_file_read_only =
      facts.settings_file_beside_program && !FileIsWritable(*facts.program_folder + "\\Start.ini");
  if (shared_file_read_only ||
      (!facts.settings_file_beside_program && !facts.program_folder_writable)) {
    facts.user_folder = UserSettingsFolder();
  }
  if (shared_file_read_only && facts.user_folder) {
    facts.user_copy_of_shared_file = FileExists(*facts.user_folder + "\\Start.ini");
  }
  return ChooseSettingsFolder(facts);
}

}  // namespace

void OverrideRunDirectoryForTesting(std::optional<std::string> directory, bool absent) {
  TheRunTime().program_folder_override =
      ProgramFolderOverride{absent ? std::nullopt : std::optional(directory.value_or(""))};
}

void ClearRunDirectoryOverride() { TheRunTime().program_folder_override.reset(); }

std::size_t RunDirectoryQueries() { return TheRunTime().run_directory_queries; }

std::optional<std::string> ProgramFolder() {
  const std::optional<ProgramFolderOverride>& override_folder =
      TheRunTime().program_folder_override;
  if (override_folder) return override_folder->folder;
  return ExecutableDirectory();
}

OwnedText RunDirectory() {
  ++TheRunTime().run_directory_queries;
  const std::optional<std::string> directory = SettingsFolder();
  // The file layer's path, in the run time's code page.
  return directory ? NewText(*directory, CodePageReading()) : nullptr;
}

}  // namespace runtime
