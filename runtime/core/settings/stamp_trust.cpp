#include "runtime/core/settings/stamp_trust.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace runtime {
namespace {

constexpr std::int64_t kSecond = 1000000000;
// Longer than the coarsest tick of a file system that keeps fractions of a
// second: Windows' clock ticks every 15.6 ms, exFAT's every 10 ms, Linux's
// coarse clock every 1 to 10 ms.
constexpr std::int64_t kFineTick = kSecond / 10;
// A file system that keeps whole seconds (FAT, which rounds to two, and
// some network shares): three, for the rounding up.
constexpr std::int64_t kCoarseTick = 3 * kSecond;

}  // namespace

std::int64_t StampClockNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t VouchesFrom(const FileStamp& stamp) {
  const std::int64_t latest = std::max(stamp.modified, stamp.changed);
  // Told by the modified time alone: FAT keeps its record's times finer.
  const bool whole_seconds = stamp.modified % kSecond == 0;
  const std::int64_t tick = whole_seconds ? kCoarseTick : kFineTick;
  return latest > INT64_MAX - tick - 1 ? INT64_MAX : latest + tick + 1;
}

// A time ahead of the read (another machine's clock, on a share) says
// nothing either.
bool StampVouches(const FileStamp& stamp, std::int64_t read_at) {
  return stamp.change_time_kept && read_at >= VouchesFrom(stamp) && VouchesFrom(stamp) < INT64_MAX;
}

bool StampMayVouch(const FileStamp& stamp) {
  return stamp.change_time_kept && VouchesFrom(stamp) <= StampClockNow() + kSecond;
}

}  // namespace runtime
