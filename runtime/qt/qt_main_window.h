// The top-level window. Its width and height are the outer size, frame
// included, as on Windows. It applies the outer size the core gives it and
// reports what happens to it: size changes, the window manager's frame
// changing, maximising and restoring; the core decides what the program
// reads and when it hears of them. The events raised so far (the created
// event first) are delivered once the window has been painted, so the user
// sees it while the settings load.
#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "runtime/window_host.h"

namespace runtime::qt {

class QtMainWindow final : public QWidget {
  Q_OBJECT
 public:
  QtMainWindow();
  OuterSize Outer() const;
  // Gives the window this outer size, as the core limited it.
  void SetOuter(OuterSize size);
  OuterSize SmallestOuter() const;
  // A drag of the border stops at this outer size.
  void LimitDrags(OuterSize smallest);
  // Whether a size asked of the X11 window manager has not arrived yet.
  bool ResizePending() const { return pending_client_.has_value(); }
  void StartSizeReport(int milliseconds);
  void StopSizeReport();
  // Delivers the events raised so far this long after showing, unless the
  // window has painted before.
  void StartFirstPaintTimer(int milliseconds);
  // No size report due, no size on its way, and on X11 the window manager's
  // frame drawn and told to the core: nothing more is to come by itself.
  bool Quiet() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool nativeEvent(const QByteArray& event_type, void* message, qintptr* result) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QSize FrameExtra() const;
  // Reports a frame of another size than the one the client area was last
  // fitted to; true if there was one.
  bool FollowFrame();

  // The client area asked of the window manager, until it has it.
  std::optional<QSize> pending_client_;
  // The frame the client area was last fitted to: the outer size counts it.
  QSize frame_extra_;
  QTimer size_report_;
  QTimer first_paint_timer_;
  bool painted_ = false;
};

}  // namespace runtime::qt
