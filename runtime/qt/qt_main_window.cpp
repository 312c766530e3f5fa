#include "runtime/qt/qt_main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "runtime/qt/x11_native_size.h"
#include "runtime/support/device_pixels.h"

namespace runtime::qt {

QtMainWindow::QtMainWindow() {
  size_report_.setSingleShot(true);
  connect(&size_report_, &QTimer::timeout, this, [this] {
    // A size that only the arrival of the frame caused is no change of the
    // user's: it is put right first, and the report waits for that to settle.
    if (FollowFrame()) {
      size_report_.start();
      return;
    }
    SizeReportDue();
  });
  frame_watch_.setInterval(100);
  connect(&frame_watch_, &QTimer::timeout, this, [this] {
    FollowFrame();
    if (++frame_watch_ticks_ >= 30) frame_watch_.stop();
  });
}

QSize QtMainWindow::FrameExtra() const {
  if (auto native = X11NativeSize::Of(*this)) return native->FrameExtra();
  return frameGeometry().size() - size();
}

OuterSize QtMainWindow::Outer() const {
  if (ResizePending()) return requested_;
  // The frame counted is the one the client area was last fitted to. One
  // the window manager has drawn since is no change of the outer size until
  // FollowFrame has fitted the client area to it: read in between, client
  // and new frame would pass for a change of the user's and be saved.
  const QSize frame = frame_extra_.isValid() ? frame_extra_ : FrameExtra();
  if (auto native = X11NativeSize::Of(*this)) {
    const QSize outer = native->Client() + frame;
    const double scale = devicePixelRatioF();
    return {ToUnits(outer.width(), scale), ToUnits(outer.height(), scale)};
  }
  const QSize outer = size() + frame;
  return {outer.width(), outer.height()};
}

OuterSize QtMainWindow::SmallestOuter() const {
  // On X11 the client area is kept a device pixel at least when the size is
  // set; elsewhere the frame must leave a pixel of client area.
  if (X11NativeSize::OnX11()) return {kSmallestOuterWidth, kSmallestOuterHeight};
  const QSize extra = FrameExtra();
  return {std::max(kSmallestOuterWidth, extra.width() + 1),
          std::max(kSmallestOuterHeight, extra.height() + 1)};
}

void QtMainWindow::SetOuter(OuterSize size) {
  wanted_ = size;
  if (auto native = X11NativeSize::Of(*this)) {
    // Outer size and frame in device pixels, by the one rounding rule; the
    // client area is what is left.
    const double scale = devicePixelRatioF();
    const auto device = [scale](QSize units) {
      return QSize(ToDevicePixels(units.width(), scale), ToDevicePixels(units.height(), scale));
    };
    const QSize extra = native->FrameExtra();
    frame_extra_ = extra;
    const QSize smallest_client =
        (device({kSmallestOuterWidth, kSmallestOuterHeight}) - extra).expandedTo({1, 1});
    // A drag of the border stops there too.
    native->Constrain(smallest_client);
    const QSize client = (device({size.width, size.height}) - extra).expandedTo(smallest_client);
    if (client == native->Client()) return;
    // The window manager applies the size later; until it has, the size
    // asked for is the one to read and to build on.
    requested_ = size;
    pending_client_ = client;
    pending_since_.start();
    native->Resize(client);
    return;
  }
  const QSize extra = FrameExtra();
  frame_extra_ = extra;
  const OuterSize smallest = SmallestOuter();
  // A drag of the border stops there too. On X11 the window manager is told
  // in device pixels once the window exists.
  if (!X11NativeSize::OnX11()) setMinimumSize(QSize(smallest.width, smallest.height) - extra);
  resize(QSize(std::max(size.width, smallest.width), std::max(size.height, smallest.height)) -
         extra);
}

// The window manager adds its frame after the window is shown; the outer
// size the program asked for is kept by shrinking the client area to fit.
bool QtMainWindow::FollowFrame() {
  const QSize extra = FrameExtra();
  if (extra == frame_extra_) return false;
  frame_extra_ = extra;
  if (WindowManagerSizes()) {
    // The size it gave is the window's, frame and all.
    wanted_ = Outer();
    return false;
  }
  SetOuter(wanted_);
  return true;
}

bool QtMainWindow::WindowManagerSizes() const {
  return (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0 ||
         (state_changed_.isValid() && state_changed_.elapsed() < kStateChangeMilliseconds);
}

void QtMainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  state_changed_.start();
  // A size asked of the window manager before is overtaken by the change.
  pending_client_.reset();
}

bool QtMainWindow::ResizePending() const {
  return pending_client_.has_value() && pending_since_.elapsed() < kResizePendingMilliseconds;
}

void QtMainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (pending_client_) {
    auto native = X11NativeSize::Of(*this);
    if (native && native->Client() == *pending_client_) pending_client_.reset();
    // An earlier size arriving late is no change of the user's.
    if (ResizePending()) return;
    pending_client_.reset();
  }
  if (FrameExtra() != frame_extra_ && FollowFrame()) return;
  wanted_ = Outer();
  SizeStepped();
}

void QtMainWindow::StartSizeReport(int milliseconds) { size_report_.start(milliseconds); }

void QtMainWindow::StopSizeReport() { size_report_.stop(); }

void QtMainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FollowFrame();
}

void QtMainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  frame_watch_ticks_ = 0;
  frame_watch_.start();
}

void QtMainWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  // The controls are painted in the same pass; delivery waits for the loop.
  QTimer::singleShot(0, this, [] { DeliverPendingEvents(); });
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  WindowClosing();
  event->accept();
}

}  // namespace runtime::qt
