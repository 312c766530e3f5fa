#include "runtime/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "runtime/posix/native_path.h"
#include "runtime/posix/read_native_file.h"

namespace runtime {
namespace {

class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ >= 0) {
      while (flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (descriptor_ >= 0) close(descriptor_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A symlinked file is updated where it points, not replaced by a plain file.
std::optional<std::string> ResolveTarget(const std::string& path) {
  struct stat link_status {};
  if (lstat(path.c_str(), &link_status) != 0 || !S_ISLNK(link_status.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

bool WriteReplacement(const std::string& path, std::string_view content, int folder_descriptor,
                      mode_t mode) {
  std::string temporary = path + ".XXXXXX";
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool written =
      WriteAll(descriptor, content) && fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
  const bool closed = close(descriptor) == 0;
  if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself must survive a power loss too.
  if (folder_descriptor >= 0) fsync(folder_descriptor);
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

bool ReplaceFileContent(const char* path,
                        const std::function<std::optional<std::string>(std::string_view)>& change) {
  const std::optional<std::string> target = ResolveTarget(posix::NativePath(path));
  if (!target || target->empty()) return false;
  FolderLock lock(FolderOf(*target));

  std::string content;
  mode_t mode = NewFileMode();
  struct stat status {};
  if (stat(target->c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return false;
    std::optional<std::string> existing = posix::ReadNativeFile(*target);
    if (!existing) return false;
    content = std::move(*existing);
    mode = status.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  }
  const std::optional<std::string> replacement = change(content);
  if (!replacement) return true;
  return WriteReplacement(*target, *replacement, lock.descriptor(), mode);
}

}  // namespace runtime
