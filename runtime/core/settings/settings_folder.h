// Which folder holds Start.ini. The program keeps it beside itself (portable
// use: a folder carried on a stick, or unpacked where the user can write).
// A program installed where the user cannot write (/usr/bin, Program Files)
// keeps it in the user's own settings folder instead, which the platform
// names, so an installed program keeps its settings too.
#pragma once

#include <optional>
#include <string>

namespace runtime {

struct SettingsFolderFacts {
  std::optional<std::string> program_folder;
  bool settings_file_beside_program = false;
  bool program_folder_writable = false;
  std::optional<std::string> user_folder;
  // The Start.ini beside the program is one the user may not write, and the
  // user's own copy of it, made by a save, is there.
  bool user_copy_of_shared_file = false;
};

// The program's folder when Start.ini is there or the folder can be
// written; else the user's folder, where there is one. A user's copy of a
// Start.ini the user may not write is read and written in its place.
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
