// The Linux side of where a file of the program's folder is kept.
#include "runtime/file_layer.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "runtime/posix/native_path.h"

namespace runtime {

bool FolderIsWritable(const std::string& folder) {
  // The process's own rights, a read-only file system included.
  return faccessat(AT_FDCWD, posix::NativePath(folder.c_str()).c_str(), W_OK | X_OK, AT_EACCESS) ==
         0;
}

bool FileExists(const std::string& path) {
  struct stat status {};
  return stat(posix::NativePath(path.c_str()).c_str(), &status) == 0;
}

bool FileIsWritable(const std::string& path) {
  return faccessat(AT_FDCWD, posix::NativePath(path.c_str()).c_str(), W_OK, AT_EACCESS) == 0;
}

std::optional<std::string> UserSettingsFolder() {
  // The XDG base directories: $XDG_CONFIG_HOME where it is an absolute
  // path, else ~/.config.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/tavrelle";
  const char* home = std::getenv("HOME");
  // The reentrant form: a save on its own thread may ask while the window's
  // thread does.
  passwd entry{};
  passwd* user = nullptr;
  std::vector<char> buffer(16384);
  if ((home == nullptr || home[0] != '/') &&
      getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &user) == 0 && user != nullptr) {
    home = user->pw_dir;
  }
  if (home == nullptr || home[0] != '/') return std::nullopt;
  return std::string(home) + "/.config/tavrelle";
}

}  // namespace runtime
