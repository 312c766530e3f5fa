// Where a file of the program's folder is read and written, whatever its
// name. A portable program keeps its files beside itself (a folder carried
// on a stick, or unpacked where the user can write). An installed program
// keeps them in the user's own settings folder, which the platform names:
// where it is installed the user may not write (/usr/bin, Program Files),
// and where the user may (~/.local/bin) the folder is shared with other
// programs, and the user's files belong with the user. A file the user may
// not write beside the program is never touched: a save makes the user's
// own copy of it under the same name, read first from then on, as Windows'
// own virtualisation redirects a legacy program's writes into the profile.
#pragma once

#include <optional>
#include <string>

#include "runtime/file_layer.h"

namespace runtime {

// What decides where one file of the program's folder is kept.
struct ProgramFileFacts {
  std::optional<std::string> program_folder = std::nullopt;
  bool file_beside_program = false;
  bool program_folder_writable = false;
  // The program's desktop entry under a share folder beside its own, as an
  // install lays out bin/ and share/.
  bool installed_with_share_folder = false;
  // The portable archive has bin/ beside share/ too; its marker beside the
  // program says that it is not installed.
  bool portable_marker_beside_program = false;
  std::optional<std::string> user_folder = std::nullopt;
  // The file beside the program is one the user may not write, and the
  // user's own copy of it, made by a save, is there.
  bool user_copy_of_shared_file = false;
};

// For an installed program, the user's folder where there is one. Otherwise
// the program's folder when the file is there or the folder can be written;
// else the user's folder, where there is one. A user's copy of a file the
// user may not write is read and written in its place.
std::optional<std::string> ChooseFolderOfProgramFile(const ProgramFileFacts& facts);

// Whether a path names a file directly in the program's folder, as a path
// the program builds from RunDirectory does: those are the files the run
// time keeps where the rule above says. A relative path is not one of them
// (ResolvedBesideProgram).
bool InProgramFolder(const std::string& path);
// Where the file at `path` is read and written, worked out from the files:
// `path` itself unless it is in the program's folder. A folder tests put in
// the program's place is taken as it is.
std::string LookUpPlaceOfProgramFile(const std::string& path);
// The same for `path`, a file directly in `program_folder` (nullopt: a
// program whose folder is not known), whatever folder the program runs from.
std::string LookUpPlaceOfFile(const std::optional<std::string>& program_folder,
                              const std::string& path);
// The same name in the user's own settings folder, for a file of the
// program's folder the user may not write; nullopt for any other file.
std::optional<std::string> UserCopyOf(const std::string& path);

}  // namespace runtime
