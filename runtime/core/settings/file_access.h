// File access shared by the run time's commands, over the platform's file
// layer.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/file_layer.h"

namespace runtime {

// The whole content of a regular file, as ReadRegularFileInto reads it.
std::optional<std::string> ReadRegularFile(const char* path,
                                           HeldFileWait wait = HeldFileWait::kWait,
                                           FileStamp* stamp = nullptr);
// A read of that kind, into a string.
std::optional<std::string> ReadIntoString(
    const std::function<std::optional<std::size_t>(const ReadDestination&)>& read);

// Alive around each handler (the run time keeps one there): where a file of
// the program's folder is kept (file_redirect.h) is worked out, with the
// file accesses that takes, at the handler's first access to it, and given
// again for the rest of that handler. Nested handlers (one run from a
// message box) each work it out anew.
class SettingsFolderPerHandler {
 public:
  SettingsFolderPerHandler();
  ~SettingsFolderPerHandler();
  SettingsFolderPerHandler(const SettingsFolderPerHandler&) = delete;
  SettingsFolderPerHandler& operator=(const SettingsFolderPerHandler&) = delete;
};

// Whether a folder stands at the path.
bool IsFolder(const char* path);
// The same for a path given by its characters, which the file layer's code
// page may not write (a Korean folder on a Chinese Windows): the folder's
// path as a person reads it, or nullopt.
std::optional<std::u16string> FolderByCharacters(std::u16string_view path);
// A relative path names a file beside the program, whatever folder the
// program was started from; an absolute one is itself.
std::string ResolvedBesideProgram(std::string_view path);

// The folder that holds the running executable (ExecutableDirectory),
// or the folder tests put in its place; a relative path names a
// file there.
std::optional<std::string> ProgramFolder();
// Tests put a folder of their own in the program's place (an inner nullopt:
// no folder at all), or take it away again (an outer nullopt).
void PutProgramFolderForTesting(const std::optional<std::optional<std::string>>& folder);
bool ProgramFolderIsForTesting();

}  // namespace runtime
