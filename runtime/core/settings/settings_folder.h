// Which folder holds Start.ini. A portable program keeps it beside itself (a
// folder carried on a stick, or unpacked where the user can write). An
// installed program keeps it in the user's own settings folder, which the
// platform names: where it is installed the user may not write (/usr/bin,
// Program Files), and where the user may (~/.local/bin) the folder is shared
// with other programs, and the user's settings belong with the user's.
#pragma once

#include <optional>
#include <string>

namespace runtime {

struct SettingsFolderFacts {
  std::optional<std::string> program_folder = std::nullopt;
  bool settings_file_beside_program = false;
  bool program_folder_writable = false;
  // The program's desktop entry under a share folder beside its own, as an
  // install lays out bin/ and share/.
  bool installed_with_share_folder = false;
  // The portable archive has bin/ beside share/ too; its marker beside the
  // program says that it is not installed.
  bool portable_marker_beside_program = false;
  std::optional<std::string> user_folder = std::nullopt;
  // The Start.ini beside the program is one the user may not write, and the
  // user's own copy of it, made by a save, is there.
  bool user_copy_of_shared_file = false;
};

// For an installed program, the user's folder where there is one. Otherwise
// the program's folder when Start.ini is there or the folder can be written;
// else the user's folder, where there is one. A user's copy of a Start.ini
// the user may not write is read and written in its place.
std::optional<std::string> ChooseSettingsFolder(const SettingsFolderFacts& facts);

// What the platform supplies: whether this process may create files in a
// folder, and the user's own settings folder for the program
// ($XDG_CONFIG_HOME/tavrelle, %APPDATA%\Tavrelle), which need not exist yet.
bool FolderIsWritable(const std::string& folder);
bool FileExists(const std::string& path);
// Whether this process may write an existing file (not read-only).
bool FileIsWritable(const std::string& path);
std::optional<std::string> UserSettingsFolder();

// Start.ini in the user's own settings folder, as the program names it.
std::optional<std::string> UserSettingsFile();

}  // namespace runtime
