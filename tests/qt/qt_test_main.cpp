// The Qt backend's tests run in-process on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/file_access.h"
#include "runtime/qt/qt_host.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The window's handlers load and save Start.ini: in a folder of this run's
  // own, never beside the test program, where one run would leave it for the
  // next.
  std::random_device random;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("tavrelle-qt-test-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directory(folder);
  runtime::OverrideRunDirectoryForTesting(folder.string());
  int result = 0;
  {
    QApplication application(argc, argv);
    runtime::qt::QtHost host;
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  std::filesystem::remove_all(folder);
  return result;
}
