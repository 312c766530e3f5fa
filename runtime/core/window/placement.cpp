/*
 * Works out the outer size a window may have and the position that keeps it in reach, from plain
 * numbers and without asking the host.
 */
#include "runtime/core/window/placement.h"

#include <algorithm>

namespace runtime {

std::int32_t LimitOuterSize(std::int32_t size, std::optional<std::int32_t> smallest,
                            std::optional<std::int32_t> work_area_size) {
  if (work_area_size) size = std::min(size, *work_area_size);
  if (!smallest) return size;
  // The smallest size wins over the work area: 500 on an area of 300 with a smallest of 400 gives
  // 400. The inner max keeps clamp's bounds in order, without which its result is undefined.
  return std::clamp(size, *smallest, std::max(kLargestOuterSize, *smallest));
}

bool LimitedOnlyByWorkArea(std::int32_t size, std::optional<std::int32_t> smallest,
                           std::optional<std::int32_t> work_area_size) {
  return work_area_size && size > *work_area_size &&
         LimitOuterSize(size, smallest, std::nullopt) == size;
}

ScreenPoint PlaceOnWorkArea(ScreenPoint at, std::int32_t width, std::int32_t height,
                            const ScreenRect& area) {
  // The far edge first, then the near one, which wins for a window larger
  // than the area: its caption bar stays reachable.
  const auto place = [](std::int32_t position, std::int32_t size, std::int32_t start,
                        std::int32_t length) {
    // 64 bits keep the sum from overflowing. On an area from 0 to 1000, a window of 300 at 900
    // moves to 700; one of 1200 has its far edge at -200 and goes to 0.
    const std::int64_t far_edge = static_cast<std::int64_t>(start) + length - size;
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(start, std::min<std::int64_t>(position, far_edge)));
  };
  return {place(at.left, width, area.left, area.width),
          place(at.top, height, area.top, area.height)};
}

}  // namespace runtime
