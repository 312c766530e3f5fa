// The top-level window. Its width and height are the outer size, frame
// included, as on Windows. Size changes are reported to the core, which
// decides when the program hears of them; a report still pending is
// delivered on close. The events raised so far (the created event first)
// are delivered once the window has been painted, so the user sees it while
// the settings load.
#pragma once

#include <QElapsedTimer>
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
  // Gives the window an outer size within SmallestOuter and the work area.
  void SetOuter(OuterSize size);
  OuterSize SmallestOuter() const;
  void StartSizeReport(int milliseconds);
  void StopSizeReport();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QSize FrameExtra() const;
  bool FollowFrame();
  bool WindowManagerSizes() const;
  bool ResizePending() const;

  // How long a size asked of the window manager is awaited before the
  // window's own size counts again.
  static constexpr int kResizePendingMilliseconds = 500;

  OuterSize wanted_;
  OuterSize requested_;
  std::optional<QSize> pending_client_;
  QElapsedTimer pending_since_;
  // Maximising and restoring are the window manager's to size: the frame
  // it draws for them is taken as it comes for a while after the change.
  QElapsedTimer state_changed_;
  static constexpr int kStateChangeMilliseconds = 1000;
  QSize frame_extra_;
  QTimer size_report_;
  // Qt learns the frame's size some time after the window manager drew it,
  // and tells no one; the first seconds after showing are watched.
  QTimer frame_watch_;
  int frame_watch_ticks_ = 0;
  bool painted_ = false;
};

}  // namespace runtime::qt
