// The run time's one instance: everything it holds while the program runs.
// The contract's free functions reach it here; nothing else in the run time
// keeps state of its own, but the readings of live texts, which the values
// keep beside themselves (text_reading.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/settings/settings_session.h"
#include "runtime/core/window/window_model.h"
#include "runtime/layout.h"

namespace runtime {

// A folder tests put in the place of the program's own, or none at all.
struct ProgramFolderOverride {
  std::optional<std::string> folder;
};

struct RunTime {
  // One thread runs the program, so a plain counter is enough.
  std::size_t live_values = 0;
  std::vector<const WindowLayout*> layouts;
  SettingsSession settings;
  // The window LoadWindow built; none before.
  std::optional<WindowModel> window;
  std::optional<ProgramFolderOverride> program_folder_override;
  // How often RunDirectory has been asked, and how often that took working
  // the settings folder out from the files.
  std::size_t run_directory_queries = 0;
  std::size_t settings_folder_lookups = 0;
  // Within a handler, the settings folder once worked out; how many
  // handlers are running, one inside another.
  int handlers_running = 0;
  std::optional<std::optional<std::string>> handler_settings_folder;
};

RunTime& TheRunTime();

// Tests move the run directory to a folder of their own, or make it absent.
void OverrideRunDirectoryForTesting(const std::optional<std::string>& directory,
                                    bool absent = false);
void ClearRunDirectoryOverride();
// How often RunDirectory has been asked, so tests can see a path built anew
// for every access; and how often the files were asked where it is.
std::size_t RunDirectoryQueries();
std::size_t SettingsFolderLookups();
// What the settings engine has read, stepped over and replaced so far.
SettingsCost SettingsCostForTesting();
// Stops each save between writing its temporary file and renaming it.
void SetBeforeRenameHookForTesting(void (*hook)());
// The loaded window, for backends and tests that look into it; null before
// LoadWindow.
WindowModel* LoadedWindow();

}  // namespace runtime
