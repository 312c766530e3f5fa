// The paths of the Windows file layer: the code page's bytes and the wide
// text the file API takes.
#pragma once

#include <optional>
#include <string>

namespace runtime::windows {

// A path in the run time's code page as the wide text the file API takes.
// Bytes the code page cannot decode make no path at all.
std::optional<std::wstring> WidePath(const char* path);
// A wide path in the code page; nullopt if it cannot be written there.
std::optional<std::string> NarrowPath(const std::wstring& path);
// The same, or for an existing path the code page cannot write, its short
// name.
std::optional<std::string> FileLayerPath(const std::wstring& path);

}  // namespace runtime::windows

// The file layer's old name, for the callers not yet moved to the folder's
// own namespace; to go once none is left.
namespace runtime::win32 {
using windows::FileLayerPath;
using windows::NarrowPath;
using windows::WidePath;
}  // namespace runtime::win32
