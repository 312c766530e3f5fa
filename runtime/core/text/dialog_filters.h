// The open-file dialog's list of file types, the same on every backend: the
// layout's own filter first ("*.ico"), then one entry for every picture type
// the backend can really make a window icon of, then all files.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window_host.h"

namespace runtime {

// `layout_filter` holds patterns separated by ';'; `icon_patterns` are the
// backend's picture types, "*.ico" among them.
std::vector<FileTypeFilter> OpenDialogFilters(std::string_view layout_filter,
                                              std::span<const std::string_view> icon_patterns);

// What the dialog's file name reads while no file has been chosen, and after
// a cancel.
inline constexpr std::string_view kNoFileChosen = "*.ico";

}  // namespace runtime
