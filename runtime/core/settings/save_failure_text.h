// What the user is told when settings could not be saved: the file, why,
// and what the user can do, in the words the program's layout gives.
#pragma once

#include <string>

#include "runtime/core/settings/settings_session.h"
#include "runtime/layout.h"

namespace runtime {

struct SaveFailureText {
  std::u16string title;
  std::u16string message;
};

// While the window is open its values are still there to save again; at
// exit the change is lost.
enum class FailureMoment { kInWindow, kAtExit };

// Without the program's words, the message is the file's path alone. A file
// that could not be read is looked at again to tell why.
SaveFailureText DescribeSaveFailure(const SettingsSession::SaveFailure& failure,
                                    const SaveFailureTexts* words,
                                    FailureMoment moment = FailureMoment::kInWindow);

// Why the save failed, as the user is told it: a file the session could not
// read is looked at again, since the session knows only that it did not read.
SaveResult ExplainedSaveFailure(const SettingsSession::SaveFailure& failure);

// Whether to try a save another program's hold kept once more, at exit.
struct RetryQuestion {
  std::u16string title;
  std::u16string message;
  std::u16string retry;
  std::u16string cancel;
};
RetryQuestion AskAboutHeldFile(const std::string& path, const SaveFailureTexts* words);

}  // namespace runtime
