// Which failed saves are worth a message box. A file too large to read, or a
// device in the file's place, stays so whatever the user does in the window:
// every 设置 would open the same box. Told once for each file, such a
// failure then keeps quiet; any other is told each time, as a retry may
// have changed it.
#pragma once

#include <set>
#include <string>

#include "runtime/core/settings/settings_session.h"

namespace runtime {

class FailureNotices {
 public:
  bool ShouldTell(const SettingsSession::SaveFailure& failure);

 private:
  std::set<std::string> told_lasting_;
};

}  // namespace runtime
