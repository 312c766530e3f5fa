#include "runtime/core/settings/file_redirect.h"

#include <string_view>

#include "runtime/core/settings/file_access.h"

namespace runtime {
namespace {

// Where an install puts the program's desktop entry, from the program's
// folder: bin/ and share/ side by side.
constexpr std::string_view kDesktopEntryFromProgramFolder =
    "\\..\\share\\applications\\org.tavrelle.Tavrelle.desktop";
// What the portable archive puts beside the program.
constexpr std::string_view kPortableMarker = "\\tavrelle.portable";

struct FolderAndName {
  std::string_view folder, name;
};

// Either separator ends the folder: the program joins with a backslash on
// both systems, a path may hold slashes.
std::optional<FolderAndName> Split(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator == std::string_view::npos || separator + 1 == path.size()) return std::nullopt;
  return FolderAndName{path.substr(0, separator), path.substr(separator + 1)};
}

}  // namespace

std::optional<std::string> ChooseFolderOfProgramFile(const ProgramFileFacts& facts) {
  if (!facts.program_folder) return facts.user_folder;
  const bool installed = facts.installed_with_share_folder && !facts.portable_marker_beside_program;
  if (installed && facts.user_folder) return facts.user_folder;
  if (facts.user_copy_of_shared_file && facts.user_folder) return facts.user_folder;
  if (facts.file_beside_program || facts.program_folder_writable || !facts.user_folder) {
    return facts.program_folder;
  }
  return facts.user_folder;
}

bool InProgramFolder(const std::string& path) {
  const std::optional<FolderAndName> parts = Split(path);
  if (!parts) return false;
  // With no folder known, the program joins its names to an empty one.
  const std::optional<std::string> folder = ProgramFolder();
  return folder ? parts->folder == *folder
                : path.size() == parts->name.size() + 1 && path[0] == '\\';
}

std::string LookUpPlaceOfProgramFile(const std::string& path) {
  if (ProgramFolderIsForTesting() || !InProgramFolder(path)) return path;
  return LookUpPlaceOfFile(ProgramFolder(), path);
}

// Worked out from the files, which only the lookup of a user's own copy
// opens for writing, and only where that copy is there.
std::string LookUpPlaceOfFile(const std::optional<std::string>& program_folder,
                              const std::string& path) {
  const std::optional<FolderAndName> parts = Split(path);
  if (!parts) return path;
  const std::string name = "\\" + std::string(parts->name);
  ProgramFileFacts facts;
  facts.program_folder = program_folder;
  if (facts.program_folder) {
    const std::string& folder = *facts.program_folder;
    facts.file_beside_program = FileExists(path);
    // Windows learns whether a folder can be written only by creating a
    // file there: not asked where the answer cannot matter.
    facts.program_folder_writable = !facts.file_beside_program && FolderIsWritable(folder);
    facts.installed_with_share_folder =
        FileExists(folder + std::string(kDesktopEntryFromProgramFolder));
    facts.portable_marker_beside_program = FileExists(folder + std::string(kPortableMarker));
  }
  facts.user_folder = UserSettingsFolder();
  // Whether the file may be written is asked only where the user's own copy
  // of it is there.
  if (facts.file_beside_program && facts.user_folder && FileExists(*facts.user_folder + name)) {
    facts.user_copy_of_shared_file = !FileIsWritable(path);
  }
  const std::optional<std::string> folder = ChooseFolderOfProgramFile(facts);
  return folder ? *folder + name : path;
}

std::optional<std::string> UserCopyOf(const std::string& path) {
  if (!InProgramFolder(path)) return std::nullopt;
  const std::optional<std::string> folder = UserSettingsFolder();
  if (!folder) return std::nullopt;
  return *folder + "\\" + std::string(Split(path)->name);
}

}  // namespace runtime
