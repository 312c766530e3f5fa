// What the user is told when settings could not be saved: the file, and why,
// in the program's language.
#pragma once

#include <string>

#include "runtime/core/settings/settings_session.h"

namespace runtime {

struct SaveFailureText {
  std::u16string title;
  std::u16string message;
};

SaveFailureText DescribeSaveFailure(const SettingsSession::SaveFailure& failure);

}  // namespace runtime
