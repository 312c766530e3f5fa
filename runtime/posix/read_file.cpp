#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/core/settings/file_access.h"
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
    std::size_t capacity = static_cast<std::size_t>(status.st_size);
    char* bytes = room(capacity);
    std::size_t filled = 0;
    bool failed = false;
    for (;;) {
      if (filled == capacity) {
        // The size it had when opened is read; one more byte tells whether
        // it grew since, which is rare, and only then is there more room.
        char probe = 0;
        const ssize_t more = read(descriptor, &probe, 1);
        if (more < 0 && errno == EINTR) continue;
        if (more <= 0) {
          failed = more < 0;
          break;
        }
        if (capacity >= kMaxFileBytes) {
          failed = true;
          break;
        }
        capacity = std::min(kMaxFileBytes, capacity * 2 + 4096);
        bytes = room(capacity);
        bytes[filled++] = probe;
        continue;
      }
      const ssize_t got = read(descriptor, bytes + filled, capacity - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failed = true;
        break;
      }
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    if (!failed) length = filled;
  }
  close(descriptor);
  return length;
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
