// The outer size the core gives the window, and the one the program reads
// back: the size given, while it is on its way to the window, so that a
// width written and read (or a height written next, built on it) is never
// the size the window had before. A window manager that never applies it is
// waited for only so long; the window's own size counts again after that.
#include "runtime/core/window/window_model.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

constexpr auto kSizeAwaited = std::chrono::milliseconds(500);
// Maximising and restoring are the window system's to size: the frame it
// draws for them is taken as it comes for this long after the change.
constexpr auto kStateChangeSettles = std::chrono::milliseconds(1000);

}  // namespace

void WindowModel::GiveSize(OuterSize size) {
  if (const std::optional<OuterSize> smallest = Host().SmallestOuterSize()) {
    Host().LimitDrags(*smallest);
  }
  Host().SetOuterSize(size);
  given_ = size;
  given_at_ = Clock::now();
  kept_ = size;
}

bool WindowModel::SizeAwaited() {
  return given_ && Clock::now() - given_at_ < kSizeAwaited && Host().SizeOnItsWay();
}

OuterSize WindowModel::ShownSize() { return SizeAwaited() ? *given_ : Host().Size(); }

bool WindowModel::SystemSizesWindow() {
  return sized_by_system_ ||
         (state_changed_at_ && Clock::now() - *state_changed_at_ < kStateChangeSettles);
}

// A frame drawn after the size was given (an X11 window manager frames the
// window once it is shown) would pass for a change of the user's and be
// saved: the window keeps its outer size, its client area fitted into the
// new frame. A window the system sizes takes the size it gave, frame and all.
void WindowModel::FrameChanged() {
  if (SystemSizesWindow()) {
    kept_ = Host().Size();
    SizeStepped();
    return;
  }
  GiveSize(kept_);
}

void WindowModel::WindowStateChanged(bool sized_by_system) {
  sized_by_system_ = sized_by_system;
  state_changed_at_ = Clock::now();
}

}  // namespace runtime
