#include <windows.h>

#include "runtime/file_layer.h"
#include "runtime/windows/open_probe.h"
#include "runtime/windows/wide_path.h"

namespace runtime {
namespace {

// A file another program holds without sharing is tried again until it lets
// go, for a bounded time; a missing or forbidden file gives up at once.
HANDLE OpenWhenFree(const std::wstring& path, HeldFileWait wait) {
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open at all.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    const DWORD error = GetLastError();
    if (!windows::HeldByAnotherProgram(error) || wait == HeldFileWait::kNoWait ||
        GetTickCount64() - start >= kHeldFileWaitMilliseconds) {
      return INVALID_HANDLE_VALUE;
    }
    Sleep(10);
  }
}

std::optional<std::size_t> ReadWide(const std::wstring& path, const ReadDestination& room,
                                    HeldFileWait wait = HeldFileWait::kWait) {
  HANDLE file = OpenWhenFree(path, wait);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::size_t> length;
  LARGE_INTEGER size{};
  // Pipes, consoles and devices are not files to read whole.
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= kMaxFileBytes) {
    const auto capacity = static_cast<std::size_t>(size.QuadPart);
    char* bytes = room(capacity);
    std::size_t filled = 0;
    bool failed = false;
    while (filled < capacity) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(capacity - filled, 1u << 30));
      if (!ReadFile(file, bytes + filled, want, &got, nullptr)) {
        failed = true;
        break;
      }
      if (got == 0) break;
      filled += got;
    }
    if (!failed) length = filled;
  }
  CloseHandle(file);
  return length;
}

}  // namespace

std::optional<std::size_t> ReadRegularFileInto(const char* path, const ReadDestination& room,
                                               HeldFileWait wait) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  if (!wide) return std::nullopt;
  return ReadWide(*wide, room, wait);
}

bool FileIsHeld(const char* path) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  return wide && windows::ProbeOpen(*wide, GENERIC_READ) == windows::OpenProbe::kHeld;
}

std::optional<std::size_t> ReadRegularFileIntoUtf16(std::u16string_view path,
                                                    const ReadDestination& room) {
  if (path.empty()) return std::nullopt;
  return ReadWide(std::wstring(path.begin(), path.end()), room);
}

std::u16string PathForPeople(const char* path) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  if (!wide) return {};
  return std::u16string(wide->begin(), wide->end());
}

}  // namespace runtime
