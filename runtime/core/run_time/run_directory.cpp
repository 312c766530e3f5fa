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

// Worked out from the files, which only the lookup of a user's own copy
// opens for writing, and only where that copy is there.
std::optional<std::string> LookUpSettingsFolder() {
  ++TheRunTime().settings_folder_lookups;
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
  // Whether it may be written is asked only where such a copy is there.
  if (facts.settings_file_beside_program && facts.user_folder &&
      FileExists(*facts.user_folder + "\\Start.ini")) {
    facts.user_copy_of_shared_file = !FileIsWritable(*facts.program_folder + "\\Start.ini");
  }
  return ChooseSettingsFolder(facts);
}

// The program builds its settings path for every access; within a handler
// the folder is worked out once.
std::optional<std::string> SettingsFolder() {
  RunTime& run_time = TheRunTime();
  if (run_time.handlers_running == 0) return LookUpSettingsFolder();
  if (!run_time.handler_settings_folder) run_time.handler_settings_folder = LookUpSettingsFolder();
  return *run_time.handler_settings_folder;
}

}  // namespace

void OverrideRunDirectoryForTesting(const std::optional<std::string>& directory, bool absent) {
  TheRunTime().program_folder_override =
      ProgramFolderOverride{absent ? std::nullopt : std::optional(directory.value_or(""))};
}

void ClearRunDirectoryOverride() { TheRunTime().program_folder_override.reset(); }

std::size_t RunDirectoryQueries() { return TheRunTime().run_directory_queries; }

std::size_t SettingsFolderLookups() { return TheRunTime().settings_folder_lookups; }

SettingsFolderPerHandler::SettingsFolderPerHandler() {
  RunTime& run_time = TheRunTime();
  ++run_time.handlers_running;
  run_time.handler_settings_folder.reset();
}

SettingsFolderPerHandler::~SettingsFolderPerHandler() {
  RunTime& run_time = TheRunTime();
  --run_time.handlers_running;
  run_time.handler_settings_folder.reset();
}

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
