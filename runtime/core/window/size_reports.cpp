// When the program hears that the window's size changed.
#include "runtime/core/window/event_dispatch.h"
#include "runtime/window_host.h"

namespace runtime {
namespace {

// Sizes change many times a second during a drag of the border; the program
// hears of them at most this often, and once more when the drag ends.
constexpr int kSizeReportMilliseconds = 200;

bool report_pending = false;

void ReportNow() {
  report_pending = false;
  RaiseSizeChanged();
}

}  // namespace

void SizeStepped() {
  if (report_pending) return;
  report_pending = true;
  Host().StartSizeReportTimer(kSizeReportMilliseconds);
}

void SizeSettled() {
  Host().StopSizeReportTimer();
  ReportNow();
}

void SizeReportDue() {
  if (report_pending) ReportNow();
}

void WindowClosing() {
  // The last size is never lost to a close.
  if (!report_pending) return;
  Host().StopSizeReportTimer();
  ReportNow();
}

void ResetSizeReports() { report_pending = false; }

}  // namespace runtime
