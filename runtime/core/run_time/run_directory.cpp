// The program's folder, and where each file the program names in it is
// kept, worked out once per handler.
#include <string_view>

#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/file_redirect.h"
#include "runtime/core/values/values.h"

namespace runtime {

void OverrideRunDirectoryForTesting(const std::optional<std::string>& directory, bool absent) {
  PutProgramFolderForTesting(absent ? std::nullopt : std::optional(directory.value_or("")));
}

void ClearRunDirectoryOverride() { PutProgramFolderForTesting(std::nullopt); }

std::size_t RunDirectoryQueries() { return TheRunTime().run_directory_queries; }

std::size_t SettingsFolderLookups() { return TheRunTime().program_file_lookups; }

SettingsFolderPerHandler::SettingsFolderPerHandler() {
  RunTime& run_time = TheRunTime();
  ++run_time.handlers_running;
  run_time.handler_places.clear();
}

SettingsFolderPerHandler::~SettingsFolderPerHandler() {
  RunTime& run_time = TheRunTime();
  --run_time.handlers_running;
  run_time.handler_places.clear();
}

// The program builds each path anew for every access; within a handler
// each file's place is worked out once.
std::string PlaceOfProgramFile(const std::string& path) {
  if (!InProgramFolder(path)) return path;
  RunTime& run_time = TheRunTime();
  if (run_time.handlers_running == 0) {
    ++run_time.program_file_lookups;
    return LookUpPlaceOfProgramFile(path);
  }
  const auto [place, new_file] = run_time.handler_places.try_emplace(path);
  if (new_file) {
    ++run_time.program_file_lookups;
    place->second = LookUpPlaceOfProgramFile(path);
  }
  return place->second;
}

OwnedText RunDirectory() {
  ++TheRunTime().run_directory_queries;
  const std::optional<std::string> directory = ProgramFolder();
  // The file layer's path: UTF-8 on both systems (file_path_text.h).
  return directory ? NewText(*directory, TextReading::kUtf8) : nullptr;
}

}  // namespace runtime
