// The user's own settings folder, where a save goes that cannot write the
// shared Start.ini, is the test's: never the real one of whoever runs the
// tests.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace testing_support {

inline void UseUserSettingsFolderIn(const std::filesystem::path& folder) {
#ifdef _WIN32
  _wputenv_s(L"APPDATA", folder.wstring().c_str());
#else
  setenv("XDG_CONFIG_HOME", folder.string().c_str(), 1);
#endif
}

}  // namespace testing_support
