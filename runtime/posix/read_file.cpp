#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/read_problem.h"
#include "runtime/file_layer.h"
#include "runtime/posix/native_path.h"
#include "runtime/posix/read_native_file.h"
#include "runtime/support/unicode.h"

namespace runtime {

std::optional<std::size_t> ReadRegularFileInto(const char* path, const ReadDestination& room,
                                               HeldFileWait) {
  return posix::ReadNativeFileInto(posix::NativePath(path), room);
}

std::optional<std::string> posix::ReadNativeFile(const std::string& native) {
  return ReadIntoString(
      [&](const ReadDestination& room) { return ReadNativeFileInto(native, room); });
}

namespace {

// The reading itself; the room may be refused (nullptr) or not be had
// (bad_alloc), and then the file does not read.
std::optional<std::size_t> ReadOpened(int descriptor, std::size_t size,
                                      const ReadDestination& room) {
  std::size_t capacity = size;
  char* bytes = room(capacity);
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
      if (capacity >= kMaxFileBytes) return std::nullopt;
      capacity = std::min(kMaxFileBytes, capacity * 2 + 4096);
      bytes = room(capacity);
      if (bytes == nullptr) return std::nullopt;
      bytes[filled++] = probe;
      continue;
    }
    const ssize_t got = read(descriptor, bytes + filled, capacity - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return filled;
    filled += static_cast<std::size_t>(got);
  }
}

}  // namespace

std::optional<std::size_t> posix::ReadNativeFileInto(const std::string& native,
                                                     const ReadDestination& room) {
  if (native.empty()) return std::nullopt;
  // Non-blocking, so that opening a FIFO never waits for a writer.
  const int descriptor = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::size_t> length;
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<unsigned long long>(status.st_size) <= kMaxFileBytes) {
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
  const int descriptor = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    const int error = errno;
    return {error == EACCES || error == EPERM ? SaveProblem::kReadDenied : SaveProblem::kOther,
            error};
  }
  close(descriptor);
  return {SaveProblem::kUnreadable, 0};
}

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

std::u16string PathForPeople(const char* path) {
  return Utf8ToUtf16Lenient(posix::NativePath(path));
}

}  // namespace runtime
