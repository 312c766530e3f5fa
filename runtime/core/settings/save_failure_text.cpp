/*
 * Builds the title and message for a failed save, turning the layout's GBK words into UTF-16 and
 * joining them with the file's path and a reason picked from the save result.
 */
#include "runtime/core/settings/save_failure_text.h"

#include "runtime/core/settings/file_access.h"
#include "runtime/support/code_page.h"

namespace runtime {
namespace {

// Words that do not decode become empty text, so the rest of the message still appears.
std::u16string Shown(const char* gbk) { return GbkToUtf16(OrEmpty(gbk)).value_or(u""); }

std::u16string Reason(const SaveResult& result, const SaveFailureTexts& words) {
  switch (result.problem) {
    case SaveProblem::kFileReadOnly:
      return Shown(words.file_read_only);
    case SaveProblem::kFolderNotWritable:
      return Shown(words.folder_not_writable);
    case SaveProblem::kDiskFull:
      return Shown(words.disk_full);
    case SaveProblem::kHeld:
      return Shown(words.held);
    case SaveProblem::kUnreadable:
      return Shown(words.unreadable);
    case SaveProblem::kNone:
    case SaveProblem::kOther:
      break;
  }
  // Problems without wording of their own show the numeric code between two phrases: code 112
  // gives the first phrase, then "112", then the second.
  std::u16string reason = Shown(words.failed_before_code);
  for (const char digit : std::to_string(result.code)) {
    reason.push_back(static_cast<char16_t>(digit));
  }
  return reason + Shown(words.failed_after_code);
}

}  // namespace

SaveFailureText DescribeSaveFailure(const SettingsSession::SaveFailure& failure,
                                    const SaveFailureTexts* words) {
  const std::u16string path = PathForPeople(failure.path.c_str());
  if (words == nullptr) return {u"", path};
  return {Shown(words->title),
          Shown(words->not_saved_to) + u"\n" + path + u"\n\n" + Reason(failure.result, *words)};
}

}  // namespace runtime
