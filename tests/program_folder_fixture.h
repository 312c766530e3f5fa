// The program's folder, for every test that runs the program: a folder of
// the test's own in its place, with the user's settings folder inside it,
// the main window's layout registered, and a check that the test left no
// value unreleased.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <random>
#include <string>

#include "app/main_window.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/runtime.h"
#include "tests/user_settings_folder.h"

namespace testing_support {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("tavrelle-test-" + std::to_string(random()) + std::to_string(random()));
    ASSERT_TRUE(std::filesystem::create_directory(folder_));
    runtime::OverrideRunDirectoryForTesting(folder_.string());
    UseUserSettingsFolderIn(folder_ / "user");
    runtime::RegisterLayout(app::MainWindow());
    live_values_before_ = runtime::LiveValueCount();
  }
  void TearDown() override {
    EXPECT_EQ(runtime::LiveValueCount(), live_values_before_) << "a value was not released";
    runtime::ClearRunDirectoryOverride();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  std::size_t live_values_before_ = 0;
};

}  // namespace testing_support
