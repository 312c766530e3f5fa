/*
 * Sorts failed saves by their explained problem, remembering the lasting ones.
 */
#include "runtime/core/window/failure_notices.h"

#include "runtime/core/settings/save_failure_text.h"

namespace runtime {

bool FailureNotices::ShouldTell(const SettingsSession::SaveFailure& failure) {
  const SaveProblem problem = ExplainedSaveFailure(failure).problem;
  const bool lasting = problem == SaveProblem::kTooLarge || problem == SaveProblem::kNotAFile;
  if (!lasting) return true;
  // Keyed by path alone: a different lasting problem there stays quiet too.
  return told_lasting_.insert(failure.path).second;
}

}  // namespace runtime
