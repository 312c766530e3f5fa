/*
 * Splits the layout's filter into patterns and adds a pictures entry only if it offers something
 * new, so the list has one to three entries.
 */
#include "runtime/core/text/dialog_filters.h"

#include <algorithm>

namespace runtime {

std::vector<FileTypeFilter> OpenDialogFilters(std::string_view layout_filter,
                                              std::span<const std::string_view> icon_patterns,
                                              const FileTypeNames& names) {
  FileTypeFilter layout_entry{names.layout_types, {}};
  while (!layout_filter.empty()) {
    const std::size_t separator = layout_filter.find(';');
    const std::string_view pattern = layout_filter.substr(0, separator);
    if (!pattern.empty()) layout_entry.patterns.emplace_back(pattern);
    // The last pattern has no separator after it; npos + 1 would wrap to 0 and the loop would
    // never advance.
    if (separator == std::string_view::npos) break;
    layout_filter.remove_prefix(separator + 1);
  }
  std::vector<FileTypeFilter> filters;
  // Copied, not moved: the comparison below still needs the layout's patterns.
  if (!layout_entry.patterns.empty()) filters.push_back(layout_entry);
  FileTypeFilter pictures{names.picture_types, {}};
  for (std::string_view pattern : icon_patterns) pictures.patterns.emplace_back(pattern);
  // Only worth an entry of its own when it offers more than the first.
  const bool more = std::any_of(
      pictures.patterns.begin(), pictures.patterns.end(), [&](const std::string& pattern) {
        // Patterns are compared exactly, so *.PNG and *.png count as different.
        return std::find(layout_entry.patterns.begin(), layout_entry.patterns.end(), pattern) ==
               layout_entry.patterns.end();
      });
  if (more) filters.push_back(std::move(pictures));
  filters.push_back({names.all_files, {"*"}});
  return filters;
}

}  // namespace runtime
