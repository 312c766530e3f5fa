// The run time's one instance: everything it holds while the program runs.
// The contract's free functions reach it here; nothing else in the run time
// keeps state of its own, but the readings of live texts and the long texts
// handed out without a copy, which the values keep beside themselves
// (text_reading.h, shared_values.h), and the folder tests put in the
// program's place, which the file access beneath keeps (file_access.h).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/settings/settings_session.h"
#include "runtime/core/window/window_model.h"
#include "runtime/layout.h"

namespace runtime {

struct RunTime {
  // One thread runs the program, so a plain counter is enough.
  std::size_t live_values = 0;
  std::vector<const WindowLayout*> layouts;
  SettingsSession settings;
  // The window LoadWindow built; none before.
  std::optional<WindowModel> window;
  // How often RunDirectory has been asked, and how often the place of a
  // file of the program's folder was worked out from the files.
  std::size_t run_directory_queries = 0;
  std::size_t program_file_lookups = 0;
  // Within a handler, each such file's place once worked out, by the path
  // the program gave; how many handlers are running, one inside another.
  int handlers_running = 0;
  std::map<std::string, std::string> handler_places;
  // The files the program has named to the item calls, as it named them:
  // one of them read whole is read as they read it.
  std::set<std::string> item_files;
};

RunTime& TheRunTime();

// Where a file the program names is read and written: for one of the
// program's folder, the place file_redirect.h gives it, worked out once per
// handler; any other path as it is.
std::string PlaceOfProgramFile(const std::string& path);

// Tests move the program's folder, which RunDirectory names, to a folder of
// their own, or make it absent; the files there are then kept where they are.
void OverrideRunDirectoryForTesting(const std::optional<std::string>& directory,
                                    bool absent = false);
void ClearRunDirectoryOverride();
// How often RunDirectory has been asked, so tests can see a path built anew
// for every access; and how often the files were asked where one is kept.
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
