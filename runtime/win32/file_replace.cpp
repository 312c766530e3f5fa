/*
 * Changes a file's content as one read, modify and write step under a named mutex.
 * ReplaceFileContent takes the lock, reads the old content and lets the callback decide on the
 * new; WriteReplacement puts that into a temporary file in the same folder, which then takes the
 * target's place. The target is never written in place, so a failed write leaves its old content
 * there.
 */
#include "runtime/file_replace.h"

#include <windows.h>

#include <cwctype>

#include "runtime/file_access.h"
#include "runtime/win32/wide_path.h"

namespace runtime {
namespace {

// Every process saving into the same file takes the same named mutex.
class FileLock {
 public:
  explicit FileLock(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // A result as large as the buffer or larger means the full path did not fit; the path is then
    // hashed as it was given.
    full.resize(length > 0 && length < full.size() ? length : 0);
    if (full.empty()) full = path;
    unsigned long long hash = 1469598103934665603ull;
    for (wchar_t c : full) {
      // Lower-casing makes two spellings of a path that differ in case give one mutex. A hash is
      // used because a mutex name may not hold the path's backslashes.
      hash = (hash ^ static_cast<unsigned long long>(std::towlower(c))) * 1099511628211ull;
    }
    const std::wstring name = L"Local\\Tavrelle-settings-" + std::to_wstring(hash);
    mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex_ != nullptr) {
      const DWORD waited = WaitForSingleObject(mutex_, INFINITE);
      // WAIT_ABANDONED means the former owner ended without releasing the mutex; this thread owns
      // it now all the same and has to release it.
      held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
  }
  ~FileLock() {
    if (held_) ReleaseMutex(mutex_);
    if (mutex_ != nullptr) CloseHandle(mutex_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  HANDLE mutex_ = nullptr;
  bool held_ = false;
};

// The temporary file goes here so that taking the target's place is a rename within one volume. A
// bare file name gives ".", and "\a.ini" keeps its root "\".
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return L".";
  return path.substr(0, separator == 0 ? 1 : separator);
}

bool WriteReplacement(const std::wstring& path, std::string_view content, bool exists) {
  std::wstring temporary(MAX_PATH, L'\0');
  // With 0 as the number, GetTempFileNameW also creates the file, so the failure paths below have
  // to delete it.
  if (GetTempFileNameW(FolderOf(path).c_str(), L"tav", 0, temporary.data()) == 0) return false;
  temporary.resize(wcslen(temporary.c_str()));
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DeleteFileW(temporary.c_str());
    return false;
  }
  bool written = true;
  while (written && !content.empty()) {
    DWORD done = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
    // The count is a DWORD, hence pieces of at most 1 GiB. A write that reports success but moves
    // nothing counts as failed, or the loop would not end.
    written = WriteFile(file, content.data(), want, &done, nullptr) && done > 0;
    content.remove_prefix(done);
  }
  // Flushed before the swap, so that the new name does not come to stand for data not yet on the
  // disk.
  written = written && FlushFileBuffers(file);
  // The handle shares nothing, so the file has to be closed before it can be renamed.
  CloseHandle(file);
  // ReplaceFileW keeps the old file's attributes and permissions.
  const bool replaced =
      written && ((exists && ReplaceFileW(path.c_str(), temporary.c_str(), nullptr,
                                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
                  MoveFileExW(temporary.c_str(), path.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  if (!replaced) DeleteFileW(temporary.c_str());
  return replaced;
}

}  // namespace

// The lock is held from before the read until return. A file that does not exist is passed to the
// callback as empty text, and nullopt from the callback means nothing to write, which counts as
// success.
bool ReplaceFileContent(const char* path,
                        const std::function<std::optional<std::string>(std::string_view)>& change) {
  const std::optional<std::wstring> wide = win32::WidePath(path);
  if (!wide) return false;
  FileLock lock(*wide);
  std::string content;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    std::optional<std::string> existing = ReadRegularFile(path);
    // Content that could not be read must not be replaced by a change worked out without it.
    if (!existing) return false;
    content = std::move(*existing);
  } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
    // Only a missing file counts as empty; a missing folder or a refused access stops here.
    return false;
  }
  const std::optional<std::string> replacement = change(content);
  if (!replacement) return true;
  return WriteReplacement(*wide, *replacement, exists);
}

}  // namespace runtime
