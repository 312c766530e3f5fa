// The folder whose Start.ini the program reads and writes, which tests may
// move to a folder of their own.
#include <string_view>

#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/settings_folder.h"
#include "runtime/core/values/values.h"

namespace runtime {
namespace {

// Where an install puts the program's desktop entry, from the program's
// folder: bin/ and share/ side by side.
constexpr std::string_view kDesktopEntryFromProgramFolder =
    "\\..\\share\\applications\\org.tavrelle.Tavrelle.desktop";
// What the portable archive puts beside the program.
constexpr std::string_view kPortableMarker = "\\tavrelle.portable";

// Asked anew every time, as the program builds its settings path for every
// access.
std::optional<std::string> SettingsFolder() {
  if (TheRunTime().program_folder_override) return ProgramFolder();
  SettingsFolderFacts facts;
  facts.program_folder = ExecutableDirectory();
  if (facts.program_folder) {
    const std::string& folder = *facts.program_folder;
    facts.settings_file_beside_program = FileExists(folder + "\\Start.ini");
    // Windows learns whether a folder can be written only by creating a
    // file there: not asked where the answer cannot matter.
    facts.program_folder_writable = !facts.settings_file_beside_program && FolderIsWritable(folder);
    facts.installed_with_share_folder =
        FileExists(folder + std::string(kDesktopEntryFromProgramFolder));
    facts.portable_marker_beside_program = FileExists(folder + std::string(kPortableMarker));
  }
  facts.user_folder = UserSettingsFolder();
  // A user's own copy of a Start.ini they may not write, made by a save.
  if (facts.settings_file_beside_program && facts.user_folder &&
      !FileIsWritable(*facts.program_folder + "\\Start.ini")) {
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
  // The file layer's path: UTF-8 on both systems (file_path_text.h).
  return directory ? NewText(*directory, TextReading::kUtf8) : nullptr;
}

}  // namespace runtime
