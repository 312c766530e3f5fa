// A fresh headless window in a program folder of its own for each test
// (program_folder_fixture.h), and the settings file's helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/main_window.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/file_access.h"
#include "runtime/headless/headless_driver.h"
#include "runtime/runtime.h"
#include "tests/program_folder_fixture.h"
#include "ui/units.h"

namespace testing_support {

// Resets the headless state, lets the base class set up the folder, and then gives a test two ways
// to Start.ini. WriteSettings and ReadSettings handle its raw bytes, SettingsItem and
// WriteSettingsItem go through the run time, and both take the path from SettingsFile(), so a test
// can write one way and check the other.
class ProgramTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    // Reset comes before the base class's SetUp, which ends by counting live values. A value
    // released after that count would upset the comparison in TearDown.
    runtime::headless::Reset();
    ProgramFolderTest::SetUp();
  }

  std::filesystem::path SettingsFile() const { return folder_ / "Start.ini"; }
  void WriteSettings(const std::string& bytes) const { WriteFile(SettingsFile(), bytes); }
  std::optional<std::string> ReadSettings() const { return ReadFile(SettingsFile()); }

  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes can be read back at
    // once.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives nullopt, an empty one an empty string.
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
    // The text is copied before its release, and a null value stays nullopt.
    if (value != nullptr) result = value;
    runtime::ReleaseValue(value);
    return result;
  }
  bool WriteSettingsItem(const char* key, const std::string& value) {
    return runtime::WriteConfigItem(SettingsFile().string().c_str(), "Start", key, value.c_str());
  }
};

}  // namespace testing_support
