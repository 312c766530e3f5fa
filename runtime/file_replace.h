// Replacing a file's content safely: under an OS lock shared by every
// process saving into the same folder, the new content goes to a file beside
// the old one, is flushed, and is renamed over it. A crash, a kill or a full
// disk leaves either the old or the new file, never a torn one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Reads the current content (empty when the file does not exist) and hands
// it to `change`, which gives the new content or nullopt to leave the file as
// it is. False when the file could not be read or replaced; a file that is
// not a regular file, or is larger than the cap, is never replaced.
bool ReplaceFileContent(const char* path,
                        const std::function<std::optional<std::string>(std::string_view)>& change);

}  // namespace runtime
