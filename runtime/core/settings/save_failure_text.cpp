/*
 * Builds the title and message the user sees when a save fails, from GBK texts the caller passes
 * in and from the failure's own path, folder and error number. A message is put together in order:
 * a heading with the path, a reason picked by the result's problem, then what becomes of the
 * change. The reason is picked from the explained failure, not the raw one, so a bare "unreadable"
 * can first turn into something more exact.
 */
#include "runtime/core/settings/save_failure_text.h"

#include "runtime/core/settings/file_access.h"
#include "runtime/core/settings/read_problem.h"
#include "runtime/support/code_page.h"

namespace runtime {
namespace {

// Text that does not decode becomes empty, so the rest of the message is still told.
std::u16string Shown(const char* gbk) { return GbkToUtf16(OrEmpty(gbk)).value_or(u""); }

std::u16string Digits(int code) {
  std::u16string digits;
  for (const char digit : std::to_string(code)) digits.push_back(static_cast<char16_t>(digit));
  return digits;
}

// The system's own words for its number, the number beside them.
std::u16string SystemWords(const SaveResult& result, const SaveFailureTexts& words) {
  const std::u16string system = SystemErrorWords(result.code);
  std::u16string told = Shown(words.failed);
  // The full-width colon goes in only with a description; for code 5 without one, the number's
  // words follow the failure text directly.
  if (!system.empty()) told += u"\uff1a" + system;
  return told + Shown(words.code_before) + Digits(result.code) + Shown(words.code_after) +
         u"\u3002";
}

// Cuts at the last separator of either kind: C:\a\b.ini gives C:\a. A path without one comes back
// whole.
std::u16string FolderOf(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/");
  return std::u16string(separator == std::u16string_view::npos ? path : path.substr(0, separator));
}

std::u16string Reason(const SaveResult& result, std::u16string_view path,
                      const SaveFailureTexts& words) {
  switch (result.problem) {
    case SaveProblem::kFileReadOnly:
      return Shown(words.file_read_only);
    case SaveProblem::kFolderNotWritable:
      return Shown(words.folder_not_writable);
    case SaveProblem::kFolderNotMade: {
      // The file's own folder, or the one its copy was to go to because
      // the file's folder takes none.
      const bool own = result.folder == FolderOf(path);
      return Shown(own ? words.folder_not_made : words.copy_folder_not_made) + u"\n" +
             result.folder + u"\n" + Shown(words.folder_not_made_hint);
    }
    case SaveProblem::kPathIsFolder:
      return Shown(words.path_is_folder);
    case SaveProblem::kNotAFile:
      return Shown(words.not_a_file);
    case SaveProblem::kTooLarge:
      return Shown(words.too_large);
    case SaveProblem::kReadDenied:
      return Shown(words.read_denied);
    case SaveProblem::kDiskFull:
      return Shown(words.disk_full);
    case SaveProblem::kHeld:
      return Shown(words.held);
    case SaveProblem::kUnreadable:
      return Shown(words.unreadable);
    // These have no words of their own, so they leave the switch for the system's description and
    // number.
    case SaveProblem::kNone:
    case SaveProblem::kOther:
      break;
  }
  return SystemWords(result, words);
}

std::u16string Heading(std::u16string_view path, const SaveFailureTexts& words) {
  return Shown(words.not_saved_to) + u"\n" + std::u16string(path) + u"\n\n";
}

}  // namespace

SaveResult ExplainedSaveFailure(const SettingsSession::SaveFailure& failure) {
  // A code other than 0 already tells the cause, so the file is not looked at again.
  if (failure.result.problem != SaveProblem::kUnreadable || failure.result.code != 0) {
    return failure.result;
  }
  const SaveResult now = ReadProblem(failure.path.c_str());
  // The file may read by now; the first result is kept then, since a result without a problem
  // would explain nothing.
  return now.saved() ? failure.result : now;
}

SaveFailureText DescribeSaveFailure(const SettingsSession::SaveFailure& failure,
                                    const SaveFailureTexts* words, FailureMoment moment) {
  const std::u16string path = PathForPeople(failure.path.c_str());
  // Has to come before the lines below, which dereference words.
  if (words == nullptr) return {u"", path};
  const char* what_next =
      moment == FailureMoment::kInWindow ? words->kept_in_window : words->lost_at_exit;
  return {Shown(words->title), Heading(path, *words) +
                                   Reason(ExplainedSaveFailure(failure), path, *words) + u"\n" +
                                   Shown(what_next)};
}

// The reason is always the held text, so no result is needed and the file is not looked at again.
RetryQuestion AskAboutHeldFile(const std::string& path, const SaveFailureTexts* words) {
  const std::u16string shown_path = PathForPeople(path.c_str());
  if (words == nullptr) return {u"", shown_path, u"", u""};
  return {Shown(words->title),
          Heading(shown_path, *words) + Shown(words->held) + u"\n" + Shown(words->retry_hint),
          Shown(words->retry), Shown(words->cancel)};
}

}  // namespace runtime
