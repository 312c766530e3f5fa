/*
 * Reads whole files from disk, stamps them so that a later change can be noticed, and explains why
 * a read failed. Paths given as char strings go through WidePath first, and one it cannot turn
 * gives the function's failure value. The readers open through OpenWhenFree, check that the handle
 * is a disk file, and take the stamp from that same handle before the first byte is read.
 * ReadProblem looks at the path afresh after a failure, so it tells the state of that moment and
 * not of the failed read.
 */
#include <windows.h>

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/read_problem.h"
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
    // The clock is checked only after a failed try, so the file is tried at least once; kNoWait
    // ends after that one.
    if (!windows::HeldByAnotherProgram(error) || wait == HeldFileWait::kNoWait ||
        GetTickCount64() - start >= kHeldFileWaitMilliseconds) {
      return INVALID_HANDLE_VALUE;
    }
    Sleep(10);
  }
}

// Windows keeps file times in 100 ns ticks since 1601; a file system that
// keeps no change time (FAT) gives 0, and times before 1970 count as 0;
// past 2262 the count would not fit, and such a time counts as the latest.
std::int64_t NanosecondsSince1970(std::int64_t ticks) {
  constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
  if (ticks <= kTicksFrom1601To1970) return 0;
  // Compared before multiplying, since the product itself would overflow. One tick past 1970 gives
  // 100.
  if (ticks - kTicksFrom1601To1970 > INT64_MAX / 100) return INT64_MAX;
  return (ticks - kTicksFrom1601To1970) * 100;
}

// Gives nullopt for a pipe, a device, a directory or a failed query, so callers also use it as the
// test for a regular file. Volume serial and file index tell which file it is; size and times tell
// whether its content moved on.
std::optional<FileStamp> StampOfHandle(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  FILE_BASIC_INFO times{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      !GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)) {
    return std::nullopt;
  }
  const auto joined = [](DWORD high, DWORD low) {
    // Widened before the shift, because shifting a 32-bit DWORD by 32 is undefined. High 1 and low
    // 2 give 4294967298.
    return (static_cast<std::uint64_t>(high) << 32) | low;
  };
  // FAT and exFAT keep no change time and give 0. A share gives its
  // server's times, by its clock, and the name of its file system, which
  // may be either: a file there is read each time.
  wchar_t file_system[MAX_PATH + 1] = {};
  // If the name cannot be had, the change time counts as not kept.
  const bool named = GetVolumeInformationByHandleW(file, nullptr, 0, nullptr, nullptr, nullptr,
                                                   file_system, MAX_PATH + 1) != 0;
  FILE_REMOTE_PROTOCOL_INFO remote{};
  // This query succeeds only for a handle opened over the network, so its failure is the sign of a
  // local file.
  const bool on_a_share =
      GetFileInformationByHandleEx(file, FileRemoteProtocolInfo, &remote, sizeof remote) != 0;
  const bool change_time_kept =
      times.ChangeTime.QuadPart != 0 && named && !on_a_share &&
      (std::wstring_view(file_system) == L"NTFS" || std::wstring_view(file_system) == L"ReFS");
  return FileStamp{information.dwVolumeSerialNumber,
                   joined(information.nFileIndexHigh, information.nFileIndexLow),
                   joined(information.nFileSizeHigh, information.nFileSizeLow),
                   NanosecondsSince1970(times.LastWriteTime.QuadPart),
                   NanosecondsSince1970(times.ChangeTime.QuadPart),
                   change_time_kept};
}

// Gives the number of bytes read, or nullopt when the file does not open, is no disk file, exceeds
// kMaxFileBytes or fails midway. An empty file gives 0, which is a success.
std::optional<std::size_t> ReadWide(const std::wstring& path, const ReadDestination& room,
                                    HeldFileWait wait = HeldFileWait::kWait,
                                    FileStamp* stamp = nullptr) {
  HANDLE file = OpenWhenFree(path, wait);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::size_t> length;
  LARGE_INTEGER size{};
  // Pipes, consoles and devices are not files to read whole.
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= kMaxFileBytes) {
    // Stamped before reading: a write that lands during the read then leaves the caller an older
    // stamp, and the next comparison shows the change. Stamped afterwards, old bytes could carry
    // the new stamp.
    if (stamp != nullptr) *stamp = StampOfHandle(file).value_or(FileStamp{});
    const auto capacity = static_cast<std::size_t>(size.QuadPart);
    char* bytes = nullptr;
    try {
      // Called once, with the size found at opening; the destination must hold that many bytes, as
      // the loop below fills up to it.
      bytes = room(capacity);
    } catch (const std::bad_alloc&) {
      // Larger than the memory there is: a file too large to read.
    }
    std::size_t filled = 0;
    // A null destination is a refusal only when there are bytes to store.
    bool failed = bytes == nullptr && capacity != 0;
    while (!failed && filled < capacity) {
      DWORD got = 0;
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(capacity - filled, 1u << 30));
      if (!ReadFile(file, bytes + filled, want, &got, nullptr)) {
        failed = true;
        break;
      }
      // The file became shorter since its size was taken; what was read still counts. Bytes
      // appended meanwhile are not read, as capacity stays fixed.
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
                                               HeldFileWait wait, FileStamp* stamp) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  if (!wide) return std::nullopt;
  return ReadWide(*wide, room, wait, stamp);
}

// For content that need not be in memory at once: no size limit applies, and a held file gives
// nullopt without waiting. An empty file gives 0 and no call of `piece`.
std::optional<std::uint64_t> ReadRegularFileInPieces(
    const char* path, const std::function<void(std::string_view)>& piece, FileStamp* stamp) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  if (!wide) return std::nullopt;
  HANDLE file = OpenWhenFree(*wide, HeldFileWait::kNoWait);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::uint64_t> length;
  if (const std::optional<FileStamp> opened = StampOfHandle(file)) {
    if (stamp != nullptr) *stamp = *opened;
    std::string buffer(std::size_t{1} << 20, '\0');
    length = 0;
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
        // Pieces already handed over cannot be taken back, so on nullopt the caller must discard
        // what it made of them.
        length.reset();
        break;
      }
      if (got == 0) break;
      // The view points into the buffer the next read overwrites, so `piece` must copy what it
      // keeps.
      piece(std::string_view(buffer.data(), got));
      *length += got;
    }
  }
  CloseHandle(file);
  return length;
}

// A missing file gives nullopt, which ReplaceFileContentOnce relies on: a file that appears where
// none was seen compares as changed.
std::optional<FileStamp> StampOfFile(const char* path) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  if (!wide) return std::nullopt;
  // Asking for the attributes alone opens a file another program holds
  // without sharing, too.
  HANDLE file = CreateFileW(wide->c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<FileStamp> stamp = StampOfHandle(file);
  CloseHandle(file);
  return stamp;
}

// Probes with GENERIC_READ, because an open for attributes alone would succeed on a held file. A
// missing or forbidden file is not held.
bool FileIsHeld(const char* path) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  return wide && windows::ProbeOpen(*wide, GENERIC_READ) == windows::OpenProbe::kHeld;
}

// Takes the path's UTF-16 units as they are, without WidePath, and waits for a held file.
std::optional<std::size_t> ReadRegularFileIntoUtf16(std::u16string_view path,
                                                    const ReadDestination& room) {
  if (path.empty()) return std::nullopt;
  return ReadWide(windows::CallForm(std::wstring(path.begin(), path.end())), room);
}

SaveResult ReadProblem(const char* path) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  if (!wide) return {SaveProblem::kOther, ERROR_INVALID_NAME};
  const auto told = [](DWORD error) -> SaveResult {
    switch (error) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
        // A missing file is no problem to report: the result stays empty, and
        // ReplaceFileContentOnce turns that into kUnreadable.
        return {};
      case ERROR_ACCESS_DENIED:
        return {SaveProblem::kReadDenied, static_cast<int>(error)};
      case ERROR_SHARING_VIOLATION:
      case ERROR_LOCK_VIOLATION:
        return {SaveProblem::kHeld, static_cast<int>(error)};
      default:
        return {SaveProblem::kOther, static_cast<int>(error)};
    }
  };
  // Attributes come first because opening a directory here fails with ERROR_ACCESS_DENIED, which
  // would be told as kReadDenied.
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return told(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {SaveProblem::kPathIsFolder, ERROR_DIRECTORY};
  }
  HANDLE file = CreateFileW(wide->c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return told(GetLastError());
  // Stands when the file now opens and has an acceptable size, for instance after a hold that has
  // ended.
  SaveResult result{SaveProblem::kUnreadable, 0};
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK) {
    result = {SaveProblem::kNotAFile, 0};
  } else if (GetFileSizeEx(file, &size) &&
             static_cast<unsigned long long>(size.QuadPart) > kMaxFileBytes) {
    result = {SaveProblem::kTooLarge, ERROR_FILE_TOO_LARGE};
  }
  CloseHandle(file);
  return result;
}

// False also when the attributes cannot be read, so it does not prove that the path is free.
bool IsFolder(const char* path) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  if (!wide) return false;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::u16string> FolderByCharacters(std::u16string_view path) {
  const std::wstring wide(path.begin(), path.end());
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return std::nullopt;
  }
  return std::u16string(path);
}

std::u16string SystemErrorWords(int code) {
  wchar_t* words = nullptr;
  // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in `words`, hence the cast
  // and the LocalFree. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are
  // passed. An unknown code gives length 0 and an empty text.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::u16string told(words, words + length);
  if (words != nullptr) LocalFree(words);
  // The system ends its words with a line break, and often a full stop.
  while (!told.empty() && (told.back() == u'\r' || told.back() == u'\n' || told.back() == u' ' ||
                           told.back() == u'.' || told.back() == u'\u3002')) {
    // One character at a time from the end, so "Access is denied.\r\n" becomes "Access is denied".
    told.pop_back();
  }
  return told;
}

std::u16string PathForPeople(const char* path) {
  const std::optional<std::wstring> wide = windows::WideName(path);
  if (!wide) return {};
  return std::u16string(wide->begin(), wide->end());
}

}  // namespace runtime
