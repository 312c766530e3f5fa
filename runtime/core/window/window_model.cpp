#include "runtime/core/window/window_model.h"

#include "runtime/window_host.h"

namespace runtime {

WindowModel::WindowModel(const WindowLayout& layout, SettingsSession& settings)
    : layout_(layout), settings_(settings), texts_(layout, settings), events_(layout, settings) {}

void WindowModel::Show() {
  Host().Build(layout_);
  events_.Start();
}

const UnitRecord* WindowModel::FindUnit(UnitId unit) const {
  for (const UnitRecord& record : layout_.units) {
    if (record.unit == unit) return &record;
  }
  return nullptr;
}

}  // namespace runtime
