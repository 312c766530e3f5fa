#include "runtime/win32/win32_dialog.h"

#include <commdlg.h>

#include <string_view>
#include <vector>

#include "runtime/window_host.h"

#include "runtime/support/file_path_text.h"

namespace runtime::win32 {

namespace {

// The dialog library and what it pulls in are loaded on the first use, not
// at every start.
using OpenFileFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
OpenFileFunction OpenFileDialogFunction() {
  static const OpenFileFunction function = [] {
    HMODULE library = LoadLibraryW(L"comdlg32.dll");
    return library == nullptr ? nullptr
                              : reinterpret_cast<OpenFileFunction>(reinterpret_cast<void*>(
                                    GetProcAddress(library, "GetOpenFileNameW")));
  }();
  return function;
}

std::wstring FromUtf8(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return wide;
}

// Pairs of a shown name and its patterns, each ended by a zero, the list by
// an empty pair.
std::wstring Filters(std::span<const FileTypeFilter> list) {
  std::wstring filters;
  for (const FileTypeFilter& filter : list) {
    std::wstring patterns;
    for (const std::string& pattern : filter.patterns) {
      if (!patterns.empty()) patterns += L';';
      patterns += pattern == "*" ? L"*.*" : FromUtf8(pattern);
    }
    filters += FromUtf8(filter.label) + L" (" + patterns + L")";
    filters.push_back(L'\0');
    filters += patterns;
    filters.push_back(L'\0');
  }
  return filters;
}

}  // namespace

std::optional<std::u16string> ChooseFile(HWND owner, std::u16string_view title,
                                         std::u16string_view start_folder,
                                         std::span<const FileTypeFilter> filter_list) {
  const std::wstring filters = Filters(filter_list);

  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring folder(start_folder.begin(), start_folder.end());
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  const std::wstring wide_title(title.begin(), title.end());
  dialog.lpstrTitle = wide_title.c_str();
  // The process's current directory stays where it was.
  dialog.Flags =
      OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const OpenFileFunction open_file = OpenFileDialogFunction();
  if (open_file == nullptr || !open_file(&dialog)) return std::nullopt;
  // The long name as it is, whatever the code page can write.
  const std::wstring chosen(file.data());
  return std::u16string(chosen.begin(), chosen.end());
}

}  // namespace runtime::win32
