// When the program hears that the window's size changed.
#include "runtime/core/window/window_model.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

// Sizes change many times a second during a drag of the border; the program
// hears of them at most this often, and once more when the drag ends.
constexpr int kSizeReportMilliseconds = 200;

}  // namespace

void WindowModel::ReportSizeNow() {
  size_report_pending_ = false;
  events_.RaiseSizeChanged();
}

void WindowModel::SizeStepped() {
  // While a size the core gave is on its way, the window may pass through
  // earlier ones: none of them is the user's to keep.
  if (!SizeAwaited()) kept_ = ShownSize();
  if (size_report_pending_) return;
  size_report_pending_ = true;
  Host().StartSizeReportTimer(kSizeReportMilliseconds);
}

void WindowModel::SizeSettled() {
  Host().StopSizeReportTimer();
  ReportSizeNow();
}

void WindowModel::SizeReportDue() {
  if (!size_report_pending_) return;
  // The program hears the size once the one on its way has arrived.
  if (SizeAwaited()) {
    Host().StartSizeReportTimer(kSizeReportMilliseconds);
    return;
  }
  ReportSizeNow();
}

void WindowModel::WindowClosing() {
  // The last size is never lost to a close.
  if (!size_report_pending_) return;
  Host().StopSizeReportTimer();
  ReportSizeNow();
}

}  // namespace runtime
