// The Qt backend's tests run in-process on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "runtime/qt/qt_host.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  runtime::qt::QtHost host;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
