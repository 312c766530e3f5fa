#include "runtime/core/settings/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <thread>

#include "runtime/posix/native_path.h"
#include "runtime/posix/read_native_file.h"
#include "runtime/support/unicode.h"

namespace runtime {
namespace {

// A save writes the new content to this file beside the old one. Every save
// of the file holds the lock while it uses it, so one name is enough, and a
// file of that name found under the lock is one a killed save left.
constexpr std::string_view kTemporarySuffix = ".saving";

// Another process saving into the folder holds the lock for a moment; one
// stopped in the middle of a save may hold it for long. The window's own
// saves never wait for it (they are kept and tried again, as for a held
// file); a start or an exit waits as long as for a held file. A folder that
// will not open (gone meanwhile, or one the user may write but not read)
// takes no lock, and then nothing is saved: another process's save could
// be lost under one made without it.
class FolderLock {
 public:
  FolderLock(const std::string& folder, HeldFileWait wait)
      : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) {
      open_error_ = errno;
      return;
    }
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(wait == HeldFileWait::kWait ? kHeldFileWaitMilliseconds : 0);
    for (;;) {
      if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    taken_by_another_ = true;
  }
  ~FolderLock() {
    if (descriptor_ >= 0) close(descriptor_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  int descriptor() const { return descriptor_; }
  // Why the save cannot go on under this lock; kNone where it holds it.
  SaveResult problem(const std::string& folder) const {
    if (taken_by_another_) return {SaveProblem::kHeld, EWOULDBLOCK};
    if (open_error_ == ENOENT || open_error_ == ENOTDIR) {
      return {SaveProblem::kFolderNotMade, open_error_, Utf8ToUtf16Lenient(folder)};
    }
    // Told in the system's words, and kept to be tried again at exit: not a
    // folder the user may not write, whose saves would go to the user's copy
    // while the file beside it, which may be written, is still read first.
    if (open_error_ != 0) return {SaveProblem::kOther, open_error_};
    return {};
  }

 private:
  int descriptor_;
  int open_error_ = 0;
  bool taken_by_another_ = false;
};

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder and any missing folders above it, private to the user as a
// settings folder is. False, with errno set, where it is still not there.
bool CreateMissingFolders(const std::string& folder) {
  struct stat status {};
  if (folder == "/" || folder == "." || stat(folder.c_str(), &status) == 0) return true;
  if (!CreateMissingFolders(FolderOf(folder))) return false;
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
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

// Written a megabyte at a time, each handed to the disk as soon as it is
// written, so that the flush at the end waits for the last of them, not for
// all. Pieces of that size also take the system's memory for the file's
// cache quicker than one large write does. A 50 MiB file lands in about
// half the time. The flush still decides that it is on the disk.
bool WriteAndStartFlushing(int descriptor, std::string_view bytes) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  for (off_t at = 0; !bytes.empty();) {
    const std::string_view piece = bytes.substr(0, kPiece);
    if (!WriteAll(descriptor, piece)) return false;
    // Only a head start: where the file system cannot, the flush does it all.
    sync_file_range(descriptor, at, static_cast<off_t>(piece.size()), SYNC_FILE_RANGE_WRITE);
    at += static_cast<off_t>(piece.size());
    bytes.remove_prefix(piece.size());
  }
  return true;
}

// Creates the temporary file with its final mode: the system applies the
// umask to a new file's mode, so it never has to be read by changing it.
int CreateTemporary(const std::string& temporary, std::optional<mode_t> existing_mode) {
  // What a killed save left goes first.
  unlink(temporary.c_str());
  const int descriptor =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existing_mode ? 0600 : 0666);
  if (descriptor >= 0 && existing_mode && fchmod(descriptor, *existing_mode) != 0) {
    close(descriptor);
    unlink(temporary.c_str());
    return -1;
  }
  return descriptor;
}

SaveResult Problem(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return {SaveProblem::kDiskFull, error};
    case EACCES:
    case EPERM:
    case EROFS:
      return {SaveProblem::kFolderNotWritable, error};
    case EISDIR:
      return {SaveProblem::kPathIsFolder, error};
    default:
      return {SaveProblem::kOther, error};
  }
}

// The content written over the file itself, for a folder that takes no
// temporary file. Its room is taken before a byte changes, so a full disk
// leaves the old content whole.
SaveResult WriteInPlace(const std::string& path, std::string_view content) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) return {SaveProblem::kFileReadOnly, errno};
  SaveResult result;
  const int reserved =
      content.empty() ? 0 : posix_fallocate(descriptor, 0, static_cast<off_t>(content.size()));
  if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
    result = Problem(reserved);
  } else if (lseek(descriptor, 0, SEEK_SET) != 0 || !WriteAll(descriptor, content) ||
             ftruncate(descriptor, static_cast<off_t>(content.size())) != 0 ||
             fsync(descriptor) != 0) {
    result = Problem(errno);
  }
  if (close(descriptor) != 0 && result.saved()) result = Problem(errno);
  return result;
}

// `changed`, where given, is asked just before the rename whether another
// program wrote the file while the new content was written: nothing is
// renamed then, and `changed_meanwhile` is set.
SaveResult WriteReplacement(const std::string& path, std::string_view content,
                            int folder_descriptor, std::optional<mode_t> existing_mode,
                            void (*before_rename)(), const std::function<bool()>& changed,
                            bool* changed_meanwhile) {
  const std::string temporary = path + std::string(kTemporarySuffix);
  const int descriptor = CreateTemporary(temporary, existing_mode);
  if (descriptor < 0) {
    const int error = errno;
    // A folder that takes no new file, around a file the user may write.
    if ((error == EACCES || error == EPERM) && existing_mode) return WriteInPlace(path, content);
    return Problem(error);
  }
  const bool written = WriteAndStartFlushing(descriptor, content) && fsync(descriptor) == 0;
  const int write_error = errno;
  const bool closed = close(descriptor) == 0;
  if (written && closed && before_rename != nullptr) before_rename();
  if (written && closed && changed && changed()) {
    unlink(temporary.c_str());
    *changed_meanwhile = true;
    return {};
  }
  // The old file is let go after the rename: freeing a large file's memory
  // and room takes the system tens of milliseconds, which would otherwise
  // hold the rename, and the new content, back from its readers.
  const int replaced =
      existing_mode ? open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY) : -1;
  const auto let_go = [&] {
    if (replaced >= 0) close(replaced);
  };
  if (!written || !closed || rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = written && closed ? errno : write_error;
    unlink(temporary.c_str());
    let_go();
    return Problem(error);
  }
  // The rename itself must survive a power loss too.
  fsync(folder_descriptor);
  let_go();
  return {};
}

}  // namespace

SaveResult ReplaceFileContentOnce(
    const char* path,
    const std::function<std::optional<std::string_view>(std::string_view)>& change,
    HeldFileWait wait, void (*before_rename)(), const UnchangedFile* unchanged,
    bool* changed_meanwhile) {
  const std::string native = posix::NativePath(path);
  if (native.empty()) return {SaveProblem::kOther, ENOENT};
  // The user's settings folder may not exist before the first save.
  if (!CreateMissingFolders(FolderOf(native))) {
    const int error = errno;
    return {SaveProblem::kFolderNotMade, error, Utf8ToUtf16Lenient(FolderOf(native))};
  }
  FolderLock lock(FolderOf(native), wait);
  if (SaveResult why = lock.problem(FolderOf(native)); !why.saved()) return why;
  // Resolved under the lock, so a link changed by another save is followed
  // as it is now.
  const std::optional<std::string> target = ResolveTarget(native);
  if (!target || target->empty()) return {SaveProblem::kOther, errno};
  std::optional<FolderLock> target_lock;
  if (FolderOf(*target) != FolderOf(native)) {
    target_lock.emplace(FolderOf(*target), wait);
    if (SaveResult why = target_lock->problem(FolderOf(*target)); !why.saved()) return why;
  }
  const int folder_descriptor = target_lock ? target_lock->descriptor() : lock.descriptor();

  std::string content;
  std::optional<mode_t> existing_mode;
  std::optional<FileStamp> seen;
  std::optional<std::string_view> replacement;
  struct stat status {};
  if (stat(target->c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return {SaveProblem::kPathIsFolder, EISDIR};
    if (!S_ISREG(status.st_mode)) return {SaveProblem::kNotAFile, 0};
    // The folder's permission would let the rename replace a file its owner
    // made read-only; the file's own permission decides, as on Windows.
    if (faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) {
      return {SaveProblem::kFileReadOnly, errno};
    }
    existing_mode = status.st_mode & 07777;
    if (unchanged != nullptr) seen = posix::StampOfNativeFile(*target);
    if (unchanged != nullptr && seen == unchanged->stamp) {
      replacement = unchanged->replacement;
    } else {
      FileStamp stamp;
      std::optional<std::string> existing = posix::ReadNativeFile(*target, &stamp);
      if (!existing) {
        const SaveResult why = posix::NativeReadProblem(*target);
        return why.saved() ? SaveResult{SaveProblem::kUnreadable, 0} : why;
      }
      content = std::move(*existing);
      seen = stamp;
    }
  } else if (errno != ENOENT) {
    return Problem(errno);
  }
  if (!replacement) replacement = change(content);
  if (!replacement) return {};
  const auto changed = [&] { return posix::StampOfNativeFile(*target) != seen; };
  return WriteReplacement(*target, *replacement, folder_descriptor, existing_mode, before_rename,
                          changed_meanwhile ? changed : std::function<bool()>(), changed_meanwhile);
}

}  // namespace runtime
