// Replacing a file's content safely: under an OS lock that every process
// saving the same file takes (on Linux a lock on its folder, on Windows a
// named mutex for the file), the new content goes to a temporary file beside
// the old one, is flushed, and is renamed over it. A crash, a kill or a full
// disk leaves either the old or the new file, never a torn one; a reader
// always finds one of them; and the temporary file ("<name>.saving") a
// killed save left behind is removed by the next save. Where the folder
// cannot take the temporary file but the file itself can be written (a
// portable folder moved where the user may not create files), the content
// is written into the file in place, under the same lock, with its room
// taken first, and flushed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/core/settings/file_access.h"

namespace runtime {

// Why a save did not land, or why a file could not be read.
enum class SaveProblem {
  kNone,
  kFileReadOnly,       // the user may not write the file
  kFolderNotWritable,  // no file there, and the folder takes none
  kFolderNotMade,      // the folder for the file is missing and could not be made
  kPathIsFolder,       // a folder stands where the file should be
  kNotAFile,           // a device, a pipe or a socket stands there
  kTooLarge,           // the file is too large to read whole
  kReadDenied,         // the user may not read the file
  kDiskFull,
  kHeld,        // another program holds the file without sharing it
  kUnreadable,  // the file is there but could not be read, for no reason known
  kOther,
};

struct SaveResult {
  SaveResult() = default;
  SaveResult(SaveProblem problem_, int code_ = 0, std::u16string folder_ = {})
      : problem(problem_), code(code_), folder(std::move(folder_)) {}

  SaveProblem problem = SaveProblem::kNone;
  int code = 0;  // the system's error number, told beside the words
  // The folder that could not be made (kFolderNotMade), as a person reads it.
  std::u16string folder;
  bool saved() const { return problem == SaveProblem::kNone; }
};

// A file as the caller last saw it: where the file still has `stamp`, it
// holds what the caller saw, and `replacement` is written without the file
// being read or `change` called.
struct UnchangedFile {
  FileStamp stamp;
  std::string_view replacement;
};

// Reads the current content (empty when the file does not exist) and hands
// it to `change`, which gives the new content or nullopt to leave the file as
// it is; the bytes it points to must last until the call returns, so that a
// save of a large file copies none of it. A file that is not a regular file,
// is larger than the cap, or that the user may not write (read-only) is never
// replaced; the last is told as kFileReadOnly before `change` is called, as a
// session's change gives its content once and the user's copy is then made
// from it. `before_rename` runs between writing the temporary file and
// renaming it over the file: tests stop a save there.
// A program that takes no lock (an editor, Windows' profile functions) may
// write the file while the new content is written beside it, which takes a
// while for a large file: a file changed meanwhile is read and changed anew
// (`change` is called again), a few times at most.
SaveResult ReplaceFileContent(
    const char* path,
    const std::function<std::optional<std::string_view>(std::string_view)>& change,
    HeldFileWait wait = HeldFileWait::kWait, void (*before_rename)() = nullptr,
    const UnchangedFile* unchanged = nullptr);

// One round of it, by the platform's file layer. Where `changed_meanwhile`
// is given, the file's stamp is looked at again just before the rename: a
// file another program wrote since it was read is left as it is, nothing is
// written, and the flag is set.
SaveResult ReplaceFileContentOnce(
    const char* path,
    const std::function<std::optional<std::string_view>(std::string_view)>& change,
    HeldFileWait wait, void (*before_rename)(), const UnchangedFile* unchanged,
    bool* changed_meanwhile);

}  // namespace runtime
