#pragma once

#include <optional>
#include <string>

namespace runtime::win32 {

// A path in the run time's code page as the wide text the file API takes.
// Bytes the code page cannot decode make no path at all.
std::optional<std::wstring> WidePath(const char* path);
// A wide path in the code page; nullopt if it cannot be written there.
std::optional<std::string> NarrowPath(const std::wstring& path);
// The same, or for an existing path the code page cannot write, its short
// name.
std::optional<std::string> FileLayerPath(const std::wstring& path);

}  // namespace runtime::win32
