// Benchmark builds only: ends the process once a top-level window has
// painted, so that start-up can be timed from outside.
#pragma once

#include <QApplication>
#include <QWidget>
#include <cstdlib>

class FirstPaintExit final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      // The paint runs first; the exit follows as soon as the loop is idle.
      QMetaObject::invokeMethod(
          qApp, [] { std::_Exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }
};

inline void ExitOnFirstPaint() { qApp->installEventFilter(new FirstPaintExit); }
