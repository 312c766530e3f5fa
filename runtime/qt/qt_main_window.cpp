#include "runtime/qt/qt_main_window.h"

#include <QCloseEvent>
#include <algorithm>

#include "runtime/qt/x11_native_size.h"
#include "runtime/support/device_pixels.h"

namespace runtime::qt {
namespace {

QSize ToDevice(OuterSize size, double scale) {
  return {ToDevicePixels(size.width, scale), ToDevicePixels(size.height, scale)};
}

}  // namespace

QtMainWindow::QtMainWindow() {
  first_paint_timer_.setSingleShot(true);
  connect(&first_paint_timer_, &QTimer::timeout, this, [] { DeliverPendingEvents(); });
  size_report_.setSingleShot(true);
  connect(&size_report_, &QTimer::timeout, this, [this] {
    // A frame that arrived since is told first: the core then waits for
    // the client area to be fitted into it.
    FollowFrame();
    SizeReportDue();
  });
}

bool QtMainWindow::nativeEvent(const QByteArray& event_type, void* message, qintptr* result) {
  // Qt learns the frame's size some time after the window manager set it,
  // and tells no one: the window manager's own word is followed, once Qt
  // has taken it in.
  if (auto native = X11NativeSize::Of(*this);
      native && native->SaysFrameChanged(event_type, message)) {
    QMetaObject::invokeMethod(
        this, [this] { FollowFrame(); }, Qt::QueuedConnection);
  }
  return QWidget::nativeEvent(event_type, message, result);
}

QSize QtMainWindow::FrameExtra() const {
  if (auto native = X11NativeSize::Of(*this)) return native->FrameExtra();
  return frameGeometry().size() - size();
}

OuterSize QtMainWindow::Outer() const {
  // The frame counted is the one the client area was last fitted to, until
  // FollowFrame has told the core of a new one: read in between, client
  // and new frame would pass for a change of the user's.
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

void QtMainWindow::LimitDrags(OuterSize smallest) {
  if (auto native = X11NativeSize::Of(*this)) {
    // X11 has no window of no pixels: a device pixel of client area at least.
    native->Constrain(
        (ToDevice(smallest, devicePixelRatioF()) - native->FrameExtra()).expandedTo({1, 1}));
    return;
  }
  // On X11 the window manager is told in device pixels once the window exists.
  if (!X11NativeSize::OnX11()) {
    setMinimumSize(QSize(smallest.width, smallest.height) - FrameExtra());
  }
}

void QtMainWindow::SetOuter(OuterSize size) {
  if (auto native = X11NativeSize::Of(*this)) {
    // Outer size and frame in device pixels, by the one rounding rule; the
    // client area is what is left, a device pixel at least, as X11 needs.
    const QSize extra = native->FrameExtra();
    frame_extra_ = extra;
    const QSize client = (ToDevice(size, devicePixelRatioF()) - extra).expandedTo({1, 1});
    // Asked again while an earlier size is on its way, which would land last.
    if (client == native->Client() && !pending_client_) return;
    // The window manager applies the size later.
    pending_client_ = client;
    native->Resize(client);
    return;
  }
  const QSize extra = FrameExtra();
  frame_extra_ = extra;
  resize((QSize(size.width, size.height) - extra).expandedTo({1, 1}));
}

bool QtMainWindow::FollowFrame() {
  const QSize extra = FrameExtra();
  if (extra == frame_extra_) return false;
  frame_extra_ = extra;
  FrameChanged();
  return true;
}

void QtMainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // A size asked of the window manager before is overtaken by the change.
  pending_client_.reset();
  WindowStateChanged((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0);
}

void QtMainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (pending_client_) {
    auto native = X11NativeSize::Of(*this);
    if (native && native->Client() == *pending_client_) pending_client_.reset();
  }
  FollowFrame();
  SizeStepped();
}

void QtMainWindow::StartSizeReport(int milliseconds) { size_report_.start(milliseconds); }

void QtMainWindow::StopSizeReport() { size_report_.stop(); }

void QtMainWindow::StartFirstPaintTimer(int milliseconds) {
  if (!painted_) first_paint_timer_.start(milliseconds);
}

bool QtMainWindow::Quiet() const {
  if (size_report_.isActive() || pending_client_) return false;
  // Before the window manager has framed the window, its frame is still to
  // come; its word on the frame tells the core of one not followed yet.
  if (auto native = X11NativeSize::Of(*this)) {
    return native->Framed() && native->FrameExtra() == frame_extra_;
  }
  return true;
}

void QtMainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FollowFrame();
}

void QtMainWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (painted_) return;
  painted_ = true;
  // A window that is painted needs no timer to load it.
  first_paint_timer_.stop();
  // The controls are painted in the same pass; delivery waits for the loop.
  QTimer::singleShot(0, this, [] { DeliverPendingEvents(); });
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  WindowClosing();
  event->accept();
}

}  // namespace runtime::qt
