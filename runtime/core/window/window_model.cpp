#include "runtime/core/window/window_model.h"

#include <utility>
#include <vector>

#include "runtime/core/window/long_paste.h"
#include "runtime/support/code_page.h"
#include "runtime/support/focus_order.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

// A window that is never painted (started minimised, say) still loads its
// settings, this long after it was shown.
constexpr int kFirstPaintMilliseconds = 1000;

}  // namespace

WindowModel::WindowModel(const WindowLayout& layout, SettingsSession& settings)
    : layout_(layout),
      settings_(settings),
      texts_(layout),
      events_(layout, settings, [this] { return ShownSize(); }),
      kept_{layout.units.front().rect.width, layout.units.front().rect.height} {
  events_.SetLoadObserver([this](bool begins, bool again, bool loaded) {
    if (begins) {
      LoadBegins(again);
    } else {
      LoadEnds(loaded);
    }
  });
  events_.SetSizeObserver([this] { size_changed_since_load_ = true; });
}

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
  if (const std::optional<OuterSize> smallest = Host().SmallestOuterSize()) {
    Host().LimitDrags(*smallest);
  }
  // Typing goes to the first control of the focus order from the start.
  const std::vector<const UnitRecord*> focus_order = FocusOrder(layout_);
  if (!focus_order.empty()) Host().Focus(focus_order.front()->unit);
  events_.Start();
  Host().StartFirstPaintTimer(kFirstPaintMilliseconds);
}

std::size_t WindowModel::KeepShownOfBoxText(UnitId box, std::u16string_view text) {
  texts_.UserEdited(box, text.empty());
  const std::size_t shown = ShownOfText(text);
  if (shown < text.size()) texts_.Overflowed(box, text.substr(shown));
  return shown;
}

// Enter presses a focused button, as Space does; elsewhere it is the
// backend's. A held Enter presses it once, as a held Space does on both
// platforms: these are push buttons, not the repeating kind (a scroll
// bar's arrows), and a held 设置 would otherwise save again and again.
bool WindowModel::EnterPressed(UnitId focused, bool repeated) {
  const UnitRecord* record = FindUnit(focused);
  if (record == nullptr || record->unit_class != UnitClass::kButton) return false;
  if (!repeated) events_.RaiseEvent(focused, kEventClicked);
  return true;
}

const UnitRecord* WindowModel::FindUnit(UnitId unit) const {
  for (const UnitRecord& record : layout_.units) {
    if (record.unit == unit) return &record;
  }
  return nullptr;
}

}  // namespace runtime
