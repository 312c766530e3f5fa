/*
 * Reads a whole disk file into memory, or gives nullopt if it cannot be opened, is not a disk
 * file, is larger than kMaxFileBytes or fails while being read.
 */
#include <windows.h>

#include "runtime/file_access.h"
#include "runtime/win32/wide_path.h"

namespace runtime {

std::optional<std::string> ReadRegularFile(const char* path) {
  const std::optional<std::wstring> wide = win32::WidePath(path);
  if (!wide) return std::nullopt;
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open at all.
  HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> content;
  LARGE_INTEGER size{};
  // Pipes, consoles and devices are not files to read whole.
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= kMaxFileBytes) {
    // The size is a snapshot: bytes appended later are not read. An empty file skips the loop and
    // gives an empty string, which is distinct from nullopt.
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t filled = 0;
    bool failed = false;
    while (filled < bytes.size()) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1u << 30));
      if (!ReadFile(file, bytes.data() + filled, want, &got, nullptr)) {
        failed = true;
        break;
      }
      // The end came early because the file shrank after its size was taken; the resize below
      // drops the unfilled tail.
      if (got == 0) break;
      filled += got;
    }
    if (!failed) {
      bytes.resize(filled);
      content = std::move(bytes);
    }
  }
  CloseHandle(file);
  return content;
}

}  // namespace runtime
