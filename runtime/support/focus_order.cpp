/*
 * Derives two orders from a layout's rectangles and label links. CreationOrder builds on
 * FocusOrder, then adds labels and the remaining controls. Both return pointers into layout.units,
 * so the layout must outlive the result and its units must not be moved meanwhile.
 */
#include "runtime/support/focus_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace runtime {

std::vector<const UnitRecord*> FocusOrder(const WindowLayout& layout) {
  std::vector<const UnitRecord*> stops;
  for (const UnitRecord& record : layout.units) {
    if ((record.flags & kFlagTabStop) != 0) stops.push_back(&record);
  }
  std::stable_sort(stops.begin(), stops.end(), [](const UnitRecord* a, const UnitRecord* b) {
    return a->rect.top < b->rect.top;
  });
  // A row is every unit whose rectangle overlaps it vertically: taken from
  // the top down, a unit that starts above the row's bottom joins it.
  std::vector<const UnitRecord*> order;
  std::size_t row_start = 0;
  std::int64_t row_bottom = 0;
  const auto close_row = [&](std::size_t end) {
    std::stable_sort(
        stops.begin() + static_cast<std::ptrdiff_t>(row_start),
        stops.begin() + static_cast<std::ptrdiff_t>(end),
        [](const UnitRecord* a, const UnitRecord* b) { return a->rect.left < b->rect.left; });
    order.insert(order.end(), stops.begin() + static_cast<std::ptrdiff_t>(row_start),
                 stops.begin() + static_cast<std::ptrdiff_t>(end));
    row_start = end;
  };
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const UnitRect& rect = stops[i]->rect;
    const std::int64_t bottom = static_cast<std::int64_t>(rect.top) + rect.height;
    // Spans 10 to 30, 25 to 45 and 40 to 50 form one row, as each starts above the lowest bottom
    // so far; a unit at 50 opens the next.
    if (i > row_start && rect.top >= row_bottom) close_row(i);
    row_bottom = i == row_start ? bottom : std::max(row_bottom, bottom);
  }
  // The last row has no follower to close it; with no stops this does nothing.
  close_row(stops.size());
  return order;
}

std::vector<const UnitRecord*> CreationOrder(const WindowLayout& layout) {
  const auto find = [&](UnitId unit) -> const UnitRecord* {
    for (const UnitRecord& record : layout.units) {
      if (record.unit == unit) return &record;
    }
    return nullptr;
  };
  std::vector<const UnitRecord*> order;
  const auto add = [&](const UnitRecord* record) {
    // The first record is the window's own. The search for duplicates lets a label shared by two
    // boxes stay before the first, and lets the final pass offer every record again.
    if (record != nullptr && record != layout.units.data() &&
        std::find(order.begin(), order.end(), record) == order.end()) {
      order.push_back(record);
    }
  };
  for (const UnitRecord* record : FocusOrder(layout)) {
    if (record->labelled_by != 0) add(find(record->labelled_by));
    add(record);
  }
  for (const UnitRecord& record : layout.units) add(&record);
  return order;
}

}  // namespace runtime
