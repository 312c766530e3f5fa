// Replacing a file's content safely: under an OS lock that every process
// saving the same file takes (on Linux a lock on its folder, on Windows a
// named mutex for the file), the new content goes to a temporary file beside
// the old one, is flushed, and is renamed over it. A crash, a kill or a full
// disk leaves either the old or the new file, never a torn one; a reader
// always finds one of them; and the temporary file ("Start.ini.saving") a
// killed save left behind is removed by the next save.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Reads the current content (empty when the file does not exist) and hands
// it to `change`, which gives the new content or nullopt to leave the file as
// it is. False when the file could not be read or replaced; a file that is
// not a regular file, is larger than the cap, or that the user may not write
// (read-only) is never replaced.
bool ReplaceFileContent(const char* path,
                        const std::function<std::optional<std::string>(std::string_view)>& change);

// Tests stop a save between writing its temporary file and renaming it.
void SetBeforeRenameHookForTesting(void (*hook)());

}  // namespace runtime
