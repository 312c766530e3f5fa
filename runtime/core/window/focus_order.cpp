/*
 * Derives two orders from the layout: tab stops by row and then left edge, and, built on that, the
 * order of creation, with labels ahead of their controls; both hold pointers into layout.units,
 * which must outlive them unchanged.
 */
#include "runtime/core/window/focus_order.h"

#include <algorithm>

namespace runtime {

std::vector<const UnitRecord*> FocusOrder(const WindowLayout& layout) {
  std::vector<const UnitRecord*> order;
  for (const UnitRecord& record : layout.units) {
    if ((record.flags & kFlagTabStop) != 0) order.push_back(&record);
  }
  // Controls of one row stand within a few pixels of each other.
  const auto row = [](const UnitRecord* record) { return (record->rect.top + 5) / 20; };
  // Tops 75 to 94 all give row 4, and 95 starts row 5. Comparing row numbers, not pixel distances,
  // keeps the ordering consistent, as the sort requires; ties keep the layout's order.
  std::stable_sort(order.begin(), order.end(), [&](const UnitRecord* a, const UnitRecord* b) {
    return row(a) != row(b) ? row(a) < row(b) : a->rect.left < b->rect.left;
  });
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
    // The layout's first unit, the window itself, is left out, and a label shared by two controls
    // keeps its first place.
    if (record != nullptr && record != layout.units.data() &&
        std::find(order.begin(), order.end(), record) == order.end()) {
      order.push_back(record);
    }
  };
  for (const UnitRecord* record : FocusOrder(layout)) {
    if (record->labelled_by != 0) add(find(record->labelled_by));
    add(record);
  }
  // Adds what is neither a tab stop nor a tab stop's label.
  for (const UnitRecord& record : layout.units) add(&record);
  return order;
}

}  // namespace runtime
