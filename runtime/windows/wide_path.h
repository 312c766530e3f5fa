// The paths of the Windows file layer: the code page's bytes and the wide
// text the file API takes.
#pragma once

#include <optional>
#include <string>

namespace runtime::windows {

// The characters a file-layer path (UTF-8) names; nullopt for bytes that
// are not UTF-8.
std::optional<std::wstring> WideName(const char* path);
// The same in the form the file calls take: made full, and where it comes
// near MAX_PATH in the \\?\ form, which real Windows takes at any length
// (the manifest's longPathAware alone lifts the limit only where the
// system's LongPathsEnabled policy is on).
std::optional<std::wstring> WidePath(const char* path);
std::wstring CallForm(const std::wstring& name);
// A wide path as the file layer takes it; nullopt for an unpaired surrogate.
std::optional<std::string> NarrowPath(const std::wstring& path);

}  // namespace runtime::windows
