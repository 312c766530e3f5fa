/*
 * Reads regular files through POSIX descriptors, takes stamps that identify a file's state, and
 * finds the reason when a read fails. The public functions turn a program path into a native one
 * with NativePath, and the posix ones take a path that is already native. A whole-file read opens
 * without blocking, checks kind and size on the open descriptor, stamps it, then fills memory the
 * caller supplies through a callback. Failed reads yield only nullopt, so the reason is found
 * afterwards by examining the path again.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/read_problem.h"
#include "runtime/file_layer.h"
#include "runtime/posix/native_path.h"
#include "runtime/posix/read_native_file.h"
#include "runtime/support/unicode.h"

namespace runtime {

// The wait is ignored: opening a file here is tried once.
std::optional<std::size_t> ReadRegularFileInto(const char* path, const ReadDestination& room,
                                               HeldFileWait, FileStamp* stamp) {
  return posix::ReadNativeFileInto(posix::NativePath(path), room, stamp);
}

namespace {

// File systems whose change time is not one of their own: FAT and exFAT,
// and FUSE and SMB, which may stand for either.
bool KeepsChangeTime(int descriptor) {
  constexpr decltype(statfs::f_type) kWithout[] = {
      0x4d44,      // FAT
      0x2011BAB0,  // exFAT
      0x65735546,  // FUSE
      0xFF534D42,  // SMB (CIFS)
      0xFE534D42,  // SMB2
      0x517B,      // SMB
  };
  struct statfs system {};
  // If the file system cannot be identified, its change time is not relied on.
  if (fstatfs(descriptor, &system) != 0) return false;
  return std::find(std::begin(kWithout), std::end(kWithout), system.f_type) == std::end(kWithout);
}

}  // namespace

FileStamp posix::StampOf(int descriptor, const struct stat& status) {
  // Past 2262 the count would not fit: such a time counts as the latest.
  const auto nanoseconds = [](const timespec& time) {
    // The limit is 9223372036 - 1 = 9223372035 seconds, so adding up to 999999999 nanoseconds
    // after the multiplication still fits in 64 bits.
    constexpr std::int64_t kLatestSecond = INT64_MAX / 1000000000 - 1;
    if (time.tv_sec > kLatestSecond) return INT64_MAX;
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
  };
  return {static_cast<std::uint64_t>(status.st_dev),
          static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size),
          nanoseconds(status.st_mtim),
          nanoseconds(status.st_ctim),
          KeepsChangeTime(descriptor)};
}

namespace {

// Opened without blocking, so that a FIFO never waits for a writer.
int OpenToRead(const std::string& native) {
  return native.empty() ? -1 : open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

// Asks the descriptor, not the path, so the stamp belongs to the file that was opened even if the
// name is given to another file meanwhile.
std::optional<FileStamp> StampOfOpened(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return posix::StampOf(descriptor, status);
}

}  // namespace

// A file that cannot be opened gives nullopt just as a missing one does. A save compares this with
// the stamp it saw earlier, so for a new file nullopt both times means that nothing has appeared
// there.
std::optional<FileStamp> posix::StampOfNativeFile(const std::string& native) {
  const int descriptor = OpenToRead(native);
  if (descriptor < 0) return std::nullopt;
  const std::optional<FileStamp> stamp = StampOfOpened(descriptor);
  close(descriptor);
  return stamp;
}

std::optional<FileStamp> StampOfFile(const char* path) {
  return posix::StampOfNativeFile(posix::NativePath(path));
}

// Pieces are handed over as they are read, so a caller may already have received some when a later
// error makes the result nullopt. An empty file gives length 0 and no piece. The view passed to
// the callback is valid only during that call, since the buffer is reused.
std::optional<std::uint64_t> ReadRegularFileInPieces(
    const char* path, const std::function<void(std::string_view)>& piece, FileStamp* stamp) {
  const int descriptor = OpenToRead(posix::NativePath(path));
  if (descriptor < 0) return std::nullopt;
  std::optional<std::uint64_t> length;
  if (const std::optional<FileStamp> opened = StampOfOpened(descriptor)) {
    if (stamp != nullptr) *stamp = *opened;
    std::string buffer(std::size_t{1} << 20, '\0');
    length = 0;
    for (;;) {
      const ssize_t got = read(descriptor, buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) length.reset();
      if (got <= 0) break;
      piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
      *length += static_cast<std::uint64_t>(got);
    }
  }
  close(descriptor);
  return length;
}

std::optional<std::string> posix::ReadNativeFile(const std::string& native, FileStamp* stamp) {
  return ReadIntoString(
      [&](const ReadDestination& room) { return ReadNativeFileInto(native, room, stamp); });
}

namespace {

// The reading itself; the room may be refused (nullptr) or not be had
// (bad_alloc), and then the file does not read.
std::optional<std::size_t> ReadOpened(int descriptor, std::size_t size,
                                      const ReadDestination& room) {
  std::size_t capacity = size;
  char* bytes = room(capacity);
  // A null pointer is acceptable for an empty file, because nothing is stored before the probe
  // below asks for more room.
  if (bytes == nullptr && capacity != 0) return std::nullopt;
  std::size_t filled = 0;
  for (;;) {
    if (filled == capacity) {
      // The size it had when opened is read; one more byte tells whether
      // it grew since, which is rare, and only then is there more room.
      char probe = 0;
      const ssize_t more = read(descriptor, &probe, 1);
      if (more < 0 && errno == EINTR) continue;
      if (more < 0) return std::nullopt;
      if (more == 0) return filled;
      // At the limit with another byte waiting, the read fails instead of returning a cut text.
      if (capacity >= kMaxFileBytes) return std::nullopt;
      // A file opened at 10 bytes that has grown gets room for 10 * 2 + 4096 = 4116; one reporting
      // size 0 gets 4096. The callback must keep the bytes already stored, since reading goes on
      // after them.
      capacity = std::min(kMaxFileBytes, capacity * 2 + 4096);
      bytes = room(capacity);
      if (bytes == nullptr) return std::nullopt;
      // The probe has already taken this byte from the descriptor, so it must be stored or the
      // content would lose it.
      bytes[filled++] = probe;
      continue;
    }
    const ssize_t got = read(descriptor, bytes + filled, capacity - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    // The file ended before its opening size, so the shorter count is the result.
    if (got == 0) return filled;
    filled += static_cast<std::size_t>(got);
  }
}

}  // namespace

std::optional<std::size_t> posix::ReadNativeFileInto(const std::string& native,
                                                     const ReadDestination& room,
                                                     FileStamp* stamp) {
  const int descriptor = OpenToRead(native);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::size_t> length;
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<unsigned long long>(status.st_size) <= kMaxFileBytes) {
    // Stamped before the first byte is read, so that a write during the reading can show up as a
    // difference from a later stamp.
    if (stamp != nullptr) *stamp = StampOf(descriptor, status);
    try {
      length = ReadOpened(descriptor, static_cast<std::size_t>(status.st_size), room);
    } catch (const std::bad_alloc&) {
      // Larger than the memory there is: a file too large to read.
    }
  }
  close(descriptor);
  return length;
}

SaveResult ReadProblem(const char* path) {
  return posix::NativeReadProblem(posix::NativePath(path));
}

// Meant to be called after a read has failed: a file that passes every check here is still
// reported as kUnreadable. An empty path or a missing file gives the empty result, which is no
// problem to report.
SaveResult posix::NativeReadProblem(const std::string& native) {
  struct stat status {};
  if (native.empty()) return {};
  if (stat(native.c_str(), &status) != 0) {
    if (errno == ENOENT) return {};
    return {errno == EACCES ? SaveProblem::kReadDenied : SaveProblem::kOther, errno};
  }
  if (S_ISDIR(status.st_mode)) return {SaveProblem::kPathIsFolder, EISDIR};
  if (!S_ISREG(status.st_mode)) return {SaveProblem::kNotAFile, 0};
  if (static_cast<unsigned long long>(status.st_size) > kMaxFileBytes) {
    return {SaveProblem::kTooLarge, EFBIG};
  }
  // Only an attempt to open shows whether reading is permitted; stat succeeds without read
  // permission on the file.
  const int descriptor = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    const int error = errno;
    return {error == EACCES || error == EPERM ? SaveProblem::kReadDenied : SaveProblem::kOther,
            error};
  }
  close(descriptor);
  return {SaveProblem::kUnreadable, 0};
}

// stat follows symlinks, so a link to a folder counts as one.
bool IsFolder(const char* path) {
  struct stat status {};
  return stat(posix::NativePath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::u16string> FolderByCharacters(std::u16string_view path) {
  // Linux names files in UTF-8.
  const std::string native = Utf16ToUtf8Lenient(path);
  if (!IsFolder(native.c_str())) return std::nullopt;
  return PathForPeople(native.c_str());
}

std::u16string SystemErrorWords(int code) {
  char words[256] = {};
  // The GNU form gives the words, in its own buffer or in ours.
  const char* given = strerror_r(code, words, sizeof words);
  return given == nullptr ? std::u16string() : Utf8ToUtf16Lenient(given);
}

std::optional<std::size_t> ReadRegularFileIntoUtf16(std::u16string_view path,
                                                    const ReadDestination& room) {
  // Linux names files in UTF-8.
  return ReadRegularFileInto(Utf16ToUtf8Lenient(path).c_str(), room);
}

bool FileIsHeld(const char*) { return false; }

// Shows the path as the system sees it: "dir\file.ini" comes out as "dir/file.ini".
std::u16string PathForPeople(const char* path) {
  return Utf8ToUtf16Lenient(posix::NativePath(path));
}

}  // namespace runtime
