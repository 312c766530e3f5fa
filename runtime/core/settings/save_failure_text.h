// What the user is told when settings could not be saved: the file, and why,
// in the words the program's layout gives.
#pragma once

#include <string>

#include "runtime/core/settings/settings_session.h"
#include "runtime/layout.h"

namespace runtime {

struct SaveFailureText {
  std::u16string title;
  std::u16string message;
};

// Without the program's words, the message is the file's path alone.
SaveFailureText DescribeSaveFailure(const SettingsSession::SaveFailure& failure,
                                    const SaveFailureTexts* words);

}  // namespace runtime
