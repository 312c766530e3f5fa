#include "runtime/core/settings/save_failure_text.h"

#include "runtime/core/settings/file_access.h"

namespace runtime {
namespace {

std::u16string Reason(const SaveResult& result) {
  switch (result.problem) {
    case SaveProblem::kFileReadOnly:
      return u"文件是只读的，用户设置文件夹中也无法保存副本。";
    case SaveProblem::kFolderNotWritable:
      return u"所在文件夹不允许写入。";
    case SaveProblem::kDiskFull:
      return u"磁盘空间不足。";
    case SaveProblem::kHeld:
      return u"文件正被其他程序占用。";
    case SaveProblem::kUnreadable:
      return u"启动后一直无法读取这个文件；为免覆盖其中的设置，没有保存。";
    case SaveProblem::kNone:
    case SaveProblem::kOther:
      break;
  }
  std::u16string reason = u"写入失败（错误代码 ";
  for (const char digit : std::to_string(result.code))
    reason.push_back(static_cast<char16_t>(digit));
  return reason + u"）。";
}

}  // namespace

SaveFailureText DescribeSaveFailure(const SettingsSession::SaveFailure& failure) {
  return {u"设置未保存", u"设置没有保存到：\n" + PathForPeople(failure.path.c_str()) + u"\n\n" +
                             Reason(failure.result)};
}

}  // namespace runtime
