#include "runtime/core/settings/file_replace.h"

#include <aclapi.h>
#include <windows.h>

#include <cstring>
#include <cwctype>
#include <functional>
#include <vector>

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/read_problem.h"
#include "runtime/file_layer.h"
#include "runtime/windows/wide_path.h"

namespace runtime {
namespace {

// A save writes the new content to this file beside the old one. Every save
// of the file holds the lock while it uses it, so one name is enough, and a
// file of that name found under the lock is one a killed save left.
constexpr wchar_t kTemporarySuffix[] = L".saving";

// Every process saving into the same file takes the same named mutex.
class FileLock {
 public:
  // The window's own saves never wait for another process's save (they are
  // kept and tried again, as for a held file); a start or an exit waits as
  // long as for a held file.
  FileLock(const std::wstring& path, HeldFileWait wait) {
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    full.resize(length > 0 && length < full.size() ? length : 0);
    if (full.empty()) full = path;
    unsigned long long hash = 1469598103934665603ull;
    for (wchar_t c : full) {
      hash = (hash ^ static_cast<unsigned long long>(std::towlower(c))) * 1099511628211ull;
    }
    const std::wstring name = L"Local\\Tavrelle-settings-" + std::to_wstring(hash);
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex_ != nullptr) {
      const DWORD waited =
          WaitForSingleObject(mutex_, wait == HeldFileWait::kWait ? kHeldFileWaitMilliseconds : 0);
      held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
      taken_by_another_ = waited == WAIT_TIMEOUT;
    }
  }
  bool taken_by_another() const { return taken_by_another_; }
  ~FileLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
  bool taken_by_another_ = false;
};

// The replacement keeps the old file's access rights: its own DACL, and
// whether that DACL takes inherited entries.
void CopyAccessRights(const std::wstring& from, HANDLE to) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(from.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  SECURITY_INFORMATION what = DACL_SECURITY_INFORMATION;
  if (GetSecurityDescriptorControl(descriptor, &control, &revision)) {
    what |= (control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                               : UNPROTECTED_DACL_SECURITY_INFORMATION;
  }
  SetSecurityInfo(to, SE_FILE_OBJECT, what, nullptr, nullptr, dacl, nullptr);
  LocalFree(descriptor);
}

HANDLE CreateTemporary(const std::wstring& temporary, DWORD attributes) {
  // What a killed save left goes first.
  SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(temporary.c_str());
  return CreateFileW(temporary.c_str(), GENERIC_WRITE | WRITE_DAC | DELETE, 0, nullptr, CREATE_NEW,
                     attributes, nullptr);
}

// A rename with POSIX semantics replaces the old file in one step even while
// a reader has it open, so a reader finds the old or the new file at every
// moment. Systems without it (before Windows 10 1709) fail the call.
bool RenameOverWhileOpen(HANDLE file, const std::wstring& path) {
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + path.size() * sizeof(wchar_t));
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(path.size() * sizeof(wchar_t));
  std::memcpy(rename->FileName, path.c_str(), path.size() * sizeof(wchar_t));
  // FileRenameInfoEx: the headers declare it only for newer targets.
  constexpr auto kRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
  return SetFileInformationByHandle(file, kRenameInfoEx, rename, static_cast<DWORD>(buffer.size()));
}

// The plain rename: one step as well, but refused while another process has
// the old file open, which a moment later it no longer has. A reader that
// opens the file again and again leaves it free only for moments, so the
// rename is tried often, for a bounded time.
bool RenameOver(const std::wstring& temporary, const std::wstring& path, HeldFileWait wait) {
  // A reader that opens the file again and again is let by for a moment
  // even by a save that waits for no hold.
  constexpr ULONGLONG kReaderMilliseconds = 100;
  const ULONGLONG kGiveUpMilliseconds =
      wait == HeldFileWait::kWait ? kHeldFileWaitMilliseconds : kReaderMilliseconds;
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    if (MoveFileExW(temporary.c_str(), path.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = GetLastError();
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
        GetTickCount64() - start >= kGiveUpMilliseconds) {
      return false;
    }
    Sleep(1);
  }
}

SaveResult Problem(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return {SaveProblem::kDiskFull, static_cast<int>(error)};
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return {SaveProblem::kFolderNotWritable, static_cast<int>(error)};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return {SaveProblem::kHeld, static_cast<int>(error)};
    case ERROR_DIRECTORY:
      return {SaveProblem::kPathIsFolder, static_cast<int>(error)};
    default:
      return {SaveProblem::kOther, static_cast<int>(error)};
  }
}

// A megabyte at a time: under Wine on Linux, pieces of that size take the
// system's memory for the file's cache quicker than one large write does.
bool WriteWhole(HANDLE file, std::string_view content) {
  while (!content.empty()) {
    DWORD done = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 20));
    if (!WriteFile(file, content.data(), want, &done, nullptr) || done == 0) return false;
    content.remove_prefix(done);
  }
  return true;
}

// The content written over the file itself, for a folder that takes no
// temporary file. Its room is taken before a byte changes, so a full disk
// leaves the old content whole.
SaveResult WriteInPlace(const std::wstring& path, std::string_view content) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_ACCESS_DENIED
               ? SaveResult{SaveProblem::kFileReadOnly, static_cast<int>(error)}
               : Problem(error);
  }
  LARGE_INTEGER size;
  size.QuadPart = static_cast<LONGLONG>(content.size());
  LARGE_INTEGER start{};
  LARGE_INTEGER current_size{};
  GetFileSizeEx(file, &current_size);
  const bool room = size.QuadPart <= current_size.QuadPart ||
                    (SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file));
  const bool written = room && SetFilePointerEx(file, start, nullptr, FILE_BEGIN) &&
                       WriteWhole(file, content) && SetEndOfFile(file) && FlushFileBuffers(file);
  const DWORD error = written ? ERROR_SUCCESS : GetLastError();
  CloseHandle(file);
  return written ? SaveResult{} : Problem(error);
}

// `changed`, where given, is asked just before the rename whether another
// program wrote the file while the new content was written: nothing is
// renamed then, and `changed_meanwhile` is set.
SaveResult WriteReplacement(const std::wstring& path, std::string_view content,
                            std::optional<DWORD> existing_attributes, HeldFileWait wait,
                            void (*before_rename)(), const std::function<bool()>& changed,
                            bool* changed_meanwhile) {
  constexpr DWORD kKept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  DWORD attributes = existing_attributes ? (*existing_attributes & kKept) : 0;
  if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;
  const std::wstring temporary = path + kTemporarySuffix;
  HANDLE file = CreateTemporary(temporary, attributes);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A folder that takes no new file, around a file the user may write.
    if (error == ERROR_ACCESS_DENIED && existing_attributes) return WriteInPlace(path, content);
    return Problem(error);
  }
  if (existing_attributes) CopyAccessRights(path, file);
  const bool written = WriteWhole(file, content) && FlushFileBuffers(file);
  DWORD error = written ? ERROR_SUCCESS : GetLastError();
  if (written && before_rename != nullptr) before_rename();
  if (written && changed && changed()) {
    CloseHandle(file);
    DeleteFileW(temporary.c_str());
    *changed_meanwhile = true;
    return {};
  }
  bool replaced = written && RenameOverWhileOpen(file, path);
  CloseHandle(file);
  if (written && !replaced) {
    replaced = RenameOver(temporary, path, wait);
    if (!replaced) error = GetLastError();
  }
  if (!replaced) DeleteFileW(temporary.c_str());
  if (replaced) return {};
  // The folder took the temporary file: a refused rename means another
  // program has the old file open, never that the folder cannot be written.
  if (written && (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)) {
    return {SaveProblem::kHeld, static_cast<int>(error)};
  }
  return Problem(error);
}

}  // namespace

SaveResult ReplaceFileContentOnce(
    const char* path,
    const std::function<std::optional<std::string_view>(std::string_view)>& change,
    HeldFileWait wait, void (*before_rename)(), const UnchangedFile* unchanged,
    bool* changed_meanwhile) {
  const std::optional<std::wstring> wide = windows::WidePath(path);
  if (!wide) return {SaveProblem::kOther, ERROR_INVALID_NAME};
  // The user's settings folder may not exist before the first save.
  const std::size_t separator = wide->find_last_of(L"\\/");
  if (separator != std::wstring::npos && separator > 0) {
    const std::wstring folder = wide->substr(0, separator);
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      return {SaveProblem::kFolderNotMade, static_cast<int>(GetLastError()),
              std::u16string(folder.begin(), folder.end())};
    }
  }
  FileLock lock(*wide, wait);
  if (lock.taken_by_another()) return {SaveProblem::kHeld, ERROR_LOCK_VIOLATION};
  std::string content;
  std::optional<DWORD> existing_attributes;
  std::optional<FileStamp> seen;
  std::optional<std::string_view> replacement;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return {SaveProblem::kPathIsFolder, ERROR_DIRECTORY};
    }
    // A read-only file is the user's wish that it stay as it is. A file the
    // user's access rights or a write-protected medium keep from being
    // written (Program Files, for a user who is not an administrator) has no
    // such attribute, and only opening it tells. Both are told before the
    // change is made, as on Linux: a session's change gives its content
    // once, and the user's copy is made from it.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0 || !FileIsWritable(path)) {
      return {SaveProblem::kFileReadOnly, ERROR_ACCESS_DENIED};
    }
    existing_attributes = attributes;
    if (unchanged != nullptr) seen = StampOfFile(path);
    if (unchanged != nullptr && seen == unchanged->stamp) {
      replacement = unchanged->replacement;
    } else {
      FileStamp stamp;
      std::optional<std::string> existing = ReadRegularFile(path, wait, &stamp);
      if (!existing) {
        const SaveResult why = ReadProblem(path);
        return why.saved() ? SaveResult{SaveProblem::kUnreadable, 0} : why;
      }
      content = std::move(*existing);
      seen = stamp;
    }
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    return Problem(GetLastError());
  }
  if (!replacement) replacement = change(content);
  if (!replacement) return {};
  const auto changed = [&] { return StampOfFile(path) != seen; };
  return WriteReplacement(*wide, *replacement, existing_attributes, wait, before_rename,
                          changed_meanwhile ? changed : std::function<bool()>(), changed_meanwhile);
}

}  // namespace runtime
