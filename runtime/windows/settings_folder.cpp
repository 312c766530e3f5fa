// The Windows side of where a file of the program's folder is kept.
#include "runtime/file_layer.h"

#include <windows.h>

#include <cstdlib>

#include "runtime/windows/open_probe.h"
#include "runtime/windows/wide_path.h"

namespace runtime {

bool FolderIsWritable(const std::string& folder) {
  // Rights on Windows come from access lists, virtualisation and policies:
  // only creating a file tells. It is gone again when its handle closes.
  const std::optional<std::wstring> wide = windows::WidePath(folder.c_str());
  if (!wide) return false;
  // A name of the run time's own: no file the program keeps.
  const std::wstring probe = *wide + L"\\~probe.tmp";
  HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool FileExists(const std::string& path) {
  const std::optional<std::wstring> wide = windows::WidePath(path.c_str());
  return wide && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FileIsWritable(const std::string& path) {
  const std::optional<std::wstring> wide = windows::WidePath(path.c_str());
  if (!wide) return false;
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return false;
  }
  // Access lists and write-protected media tell only when the file is opened
  // for writing; nothing is written. A file another program holds is the
  // user's to write once it lets go.
  return windows::ProbeOpen(*wide, GENERIC_WRITE) != windows::OpenProbe::kFails;
}

std::optional<std::string> UserSettingsFolder() {
  const wchar_t* roaming = _wgetenv(L"APPDATA");
  if (roaming == nullptr || *roaming == L'\0') return std::nullopt;
  return windows::NarrowPath(std::wstring(roaming) + L"\\Tavrelle");
}

}  // namespace runtime
