// The open-file dialog's list of file types, the same on every backend: the
// layout's own filter first, then one entry for every picture type the
// backend can really make a window icon of, then all files. The layout
// names each entry.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/window_host.h"

namespace runtime {

// The entries' names, UTF-8.
struct FileTypeNames {
  std::string layout_types;
  std::string picture_types;
  std::string all_files;
};

// `layout_filter` holds patterns separated by ';'; `icon_patterns` are the
// backend's picture types. An empty layout filter gives no entry of its own.
std::vector<FileTypeFilter> OpenDialogFilters(std::string_view layout_filter,
                                              std::span<const std::string_view> icon_patterns,
                                              const FileTypeNames& names);

}  // namespace runtime
