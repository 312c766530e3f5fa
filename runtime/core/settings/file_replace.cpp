#include "runtime/core/settings/file_replace.h"

namespace runtime {

SaveResult ReplaceFileContent(
    const char* path,
    const std::function<std::optional<std::string_view>(std::string_view)>& change,
    HeldFileWait wait, void (*before_rename)(), const UnchangedFile* unchanged) {
  // The last round renames whatever another program does meanwhile: a
  // writer that never stops never holds the save back for good.
  constexpr int kRounds = 3;
  for (int round = 1;; ++round) {
    bool changed_meanwhile = false;
    SaveResult result =
        ReplaceFileContentOnce(path, change, wait, before_rename, round == 1 ? unchanged : nullptr,
                               round < kRounds ? &changed_meanwhile : nullptr);
    if (!changed_meanwhile) return result;
  }
}

}  // namespace runtime
