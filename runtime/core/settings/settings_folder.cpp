/*
 * Picks the settings folder from facts already gathered, the first matching rule deciding, and
 * names the Start.ini in the user's folder.
 */
#include "runtime/core/settings/settings_folder.h"

namespace runtime {

std::optional<std::string> ChooseSettingsFolder(const SettingsFolderFacts& facts) {
  if (!facts.program_folder) return facts.user_folder;
  const bool installed = facts.installed_with_share_folder && !facts.portable_marker_beside_program;
  if (installed && facts.user_folder) return facts.user_folder;
  if (facts.user_copy_of_shared_file && facts.user_folder) return facts.user_folder;
  // Without a user folder, the program's folder is returned even when it is not writable.
  if (facts.settings_file_beside_program || facts.program_folder_writable || !facts.user_folder) {
    return facts.program_folder;
  }
  return facts.user_folder;
}

std::optional<std::string> UserSettingsFile() {
  const std::optional<std::string> folder = UserSettingsFolder();
  if (!folder) return std::nullopt;
  return *folder + "\\Start.ini";
}

}  // namespace runtime
