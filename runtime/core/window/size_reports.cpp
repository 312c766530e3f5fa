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
  if (size_report_pending_) return;
  size_report_pending_ = true;
  Host().StartSizeReportTimer(kSizeReportMilliseconds);
}

void WindowModel::SizeSettled() {
  Host().StopSizeReportTimer();
  ReportSizeNow();
}

void WindowModel::SizeReportDue() {
  if (size_report_pending_) ReportSizeNow();
}

void WindowModel::WindowClosing() {
  // The last size is never lost to a close.
  if (!size_report_pending_) return;
  Host().StopSizeReportTimer();
  ReportSizeNow();
}

}  // namespace runtime
