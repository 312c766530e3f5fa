/*
 * Checks the order in which the focus visits units, from their rectangles and flags alone, without
 * loading a window. Each case builds its records with Stop, and Order reduces what FocusOrder
 * returns to unit ids for comparison.
 */
#include "runtime/support/focus_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using runtime::UnitRecord;

constexpr std::uint32_t kTabStop = runtime::kFlagShown | runtime::kFlagTabStop;

UnitRecord Stop(runtime::UnitId unit, runtime::UnitRect rect, std::uint32_t flags = kTabStop) {
  return {.unit_class = runtime::UnitClass::kButton,
          .unit = unit,
          .name = "",
          .rect = rect,
          .flags = flags,
          .events = {}};
}

std::vector<runtime::UnitId> Order(const std::vector<UnitRecord>& records) {
  std::vector<runtime::UnitId> units;
  for (const UnitRecord* record : runtime::FocusOrder({1, records})) units.push_back(record->unit);
  return units;
}

// Rows are the units that overlap vertically, wherever their tops fall;
// within a row the focus goes left to right.
TEST(FocusOrder, UnitsThatOverlapVerticallyShareARow) {
  // In the first case the button covers 54 to 70 and the box 55 to 71, so they share a row and the
  // left edge decides. In the third, one unit ends at 26 where the other begins: two rows, and the
  // upper goes first although it lies further right. The tall unit covers 0 to 60 and so meets
  // both others, which do not meet each other.
  const struct {
    const char* what;
    std::vector<UnitRecord> records;
    std::vector<runtime::UnitId> order;
  } cases[] = {
      {"a button a pixel above the box on its left",
       {Stop(2, {70, 54, 16, 16}), Stop(1, {10, 55, 50, 16})},
       {1, 2}},
      {"the same further down", {Stop(2, {70, 74, 16, 16}), Stop(1, {10, 75, 50, 16})}, {1, 2}},
      {"rows that touch but do not overlap",
       {Stop(1, {100, 10, 16, 16}), Stop(2, {0, 26, 16, 16})},
       {1, 2}},
      {"a tall unit joins the rows it spans",
       {Stop(3, {80, 40, 16, 16}), Stop(1, {0, 0, 16, 60}), Stop(2, {40, 0, 16, 16})},
       {1, 2, 3}},
      {"units that take no focus are left out",
       {Stop(1, {0, 0, 16, 16}), Stop(2, {20, 0, 16, 16}, runtime::kFlagShown)},
       {1}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(Order(test.records), test.order);
  }
}

}  // namespace
