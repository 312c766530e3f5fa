#include "runtime/focus_order.h"

#include <algorithm>

namespace runtime {

std::vector<const UnitRecord*> FocusOrder(const WindowLayout& layout) {
  std::vector<const UnitRecord*> order;
  for (const UnitRecord& record : layout.units) {
    if ((record.flags & kFlagTabStop) != 0) order.push_back(&record);
  }
  // Controls of one row stand within a few pixels of each other.
  const auto row = [](const UnitRecord* record) { return (record->rect.top + 5) / 20; };
  std::stable_sort(order.begin(), order.end(), [&](const UnitRecord* a, const UnitRecord* b) {
    return row(a) != row(b) ? row(a) < row(b) : a->rect.left < b->rect.left;
  });
  return order;
}

}  // namespace runtime
