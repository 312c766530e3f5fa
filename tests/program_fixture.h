// A fresh headless window in a run directory of its own for each test, and a
// check that the test left no value unreleased.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/file_access.h"
#include "runtime/headless/headless_driver.h"
#include "runtime/runtime.h"
#include "tests/user_settings_folder.h"
#include "ui/units.h"

namespace testing_support {

// Derived fixtures may point the run directory elsewhere during a test: the clean-up removes
// folder_, which such an override does not touch, and then nothing stays redirected for the next
// test.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("tavrelle-test-" + std::to_string(random()) + std::to_string(random()));
    // create_directory returns false for a folder that already exists, so a clash of random names
    // fails the test instead of sharing files.
    ASSERT_TRUE(std::filesystem::create_directory(folder_));
    runtime::OverrideRunDirectoryForTesting(folder_.string());
    UseUserSettingsFolderIn(folder_ / "user");
    runtime::headless::Reset();
    runtime::RegisterLayout(app::MainWindow());
    // Counted last, so values that the set-up itself leaves alive belong to the baseline and are
    // not reported as leaks.
    live_values_before_ = runtime::LiveValueCount();
  }
  void TearDown() override {
    EXPECT_EQ(runtime::LiveValueCount(), live_values_before_) << "a value was not released";
    runtime::ClearRunDirectoryOverride();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path SettingsFile() const { return folder_ / "Start.ini"; }
  void WriteSettings(const std::string& bytes) const { WriteFile(SettingsFile(), bytes); }
  std::optional<std::string> ReadSettings() const { return ReadFile(SettingsFile()); }

  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps each \r\n as written, and the temporary stream closes at the end of the
    // statement, so the bytes can be read back at once.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file gives nullopt while an empty one gives an empty string; tests can tell the
    // two apart.
    if (!in) return std::nullopt;
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
  }

  // One item of the settings file through the run time's item commands.
  std::optional<std::string> SettingsItem(const char* key, const char* default_value = nullptr) {
    runtime::OwnedText value =
        runtime::ReadConfigItem(SettingsFile().string().c_str(), "Start", key, default_value);
    std::optional<std::string> result;
    // The text is copied into result before the release below; a null value, as for a missing item
    // without a default, stays nullopt.
    if (value != nullptr) result = value;
    runtime::ReleaseValue(value);
    return result;
  }
  bool WriteSettingsItem(const char* key, const std::string& value) {
    return runtime::WriteConfigItem(SettingsFile().string().c_str(), "Start", key, value.c_str());
  }

  std::filesystem::path folder_;
  std::size_t live_values_before_ = 0;
};

}  // namespace testing_support
