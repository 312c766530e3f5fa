#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/file_access.h"
#include "runtime/posix/native_path.h"
#include "runtime/posix/read_native_file.h"

namespace runtime {

std::optional<std::string> ReadRegularFile(const char* path) {
  return posix::ReadNativeFile(posix::NativePath(path));
}

std::optional<std::string> posix::ReadNativeFile(const std::string& native) {
  if (native.empty()) return std::nullopt;
  // Non-blocking, so that opening a FIFO never waits for a writer.
  const int descriptor = open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<unsigned long long>(status.st_size) <= kMaxFileBytes) {
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    bool failed = false;
    for (;;) {
      if (filled == bytes.size()) {
        // The size it had when opened is read; one more byte tells whether
        // it grew since, which is rare, and only then is the buffer grown.
        char probe = 0;
        const ssize_t more = read(descriptor, &probe, 1);
        if (more < 0 && errno == EINTR) continue;
        if (more <= 0) {
          failed = more < 0;
          break;
        }
        if (bytes.size() >= kMaxFileBytes) {
          failed = true;
          break;
        }
        bytes.push_back(probe);
        ++filled;
        bytes.resize(std::min(kMaxFileBytes, bytes.size() * 2 + 4096));
        continue;
      }
      const ssize_t got = read(descriptor, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        failed = true;
        break;
      }
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    if (!failed) {
      bytes.resize(filled);
      content = std::move(bytes);
    }
  }
  close(descriptor);
  return content;
}

}  // namespace runtime
