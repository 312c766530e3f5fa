#include "runtime/core/window/window_model.h"

#include <utility>

#include "runtime/support/code_page.h"
#include "runtime/window_host.h"

namespace runtime {

WindowModel::WindowModel(const WindowLayout& layout, SettingsSession& settings)
    : layout_(layout), settings_(settings), texts_(layout), events_(layout, settings) {}

void WindowModel::Show() {
  // The layout's texts are GBK, whatever the system's code page: decoded
  // from it, the Chinese reads right everywhere.
  LayoutTexts texts{layout_.units, {}};
  texts.shown.reserve(layout_.units.size());
  for (const UnitRecord& record : layout_.units) {
    UnitShown shown{GbkToUtf16(record.InitialText()).value_or(u""), std::nullopt};
    if (record.accessible_name != nullptr) {
      shown.accessible_name = GbkToUtf16(record.accessible_name).value_or(u"");
    }
    texts.shown.push_back(std::move(shown));
  }
  Host().Build(layout_, texts);
  events_.Start();
}

const UnitRecord* WindowModel::FindUnit(UnitId unit) const {
  for (const UnitRecord& record : layout_.units) {
    if (record.unit == unit) return &record;
  }
  return nullptr;
}

}  // namespace runtime
