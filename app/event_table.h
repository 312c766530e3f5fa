// Which handler answers which event of which unit. Each list travels with its
// unit's record in the stored layout.
#pragma once

#include <span>

#include "runtime/layout.h"

namespace app {

using Events = std::span<const runtime::EventBinding>;

extern const Events kMainWindowEvents;
extern const Events kButton1BrowseEvents;
extern const Events kButton2WidthPlusEvents;
extern const Events kButton3WidthMinusEvents;
extern const Events kButton4HeightPlusEvents;
extern const Events kButton5HeightMinusEvents;
extern const Events kButton6ApplyWidthEvents;
extern const Events kButton7ApplyHeightEvents;
extern const Events kButton8SetEvents;

}  // namespace app
