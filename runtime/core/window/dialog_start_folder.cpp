#include "runtime/core/window/dialog_start_folder.h"

#include "runtime/core/settings/file_access.h"

namespace runtime {

std::u16string DialogStartFolder(const std::vector<std::string>& readings) {
  for (const std::string& reading : readings) {
    if (reading.empty()) continue;
    const std::string resolved = ResolvedBesideProgram(reading);
    const std::size_t separator = resolved.find_last_of("\\/");
    if (separator == std::string::npos) continue;
    // "C:\a.ico" and "/a.ico" lie in a root, which keeps its separator.
    const std::size_t kept = separator == 0 || (separator == 2 && resolved[1] == ':') ? 1 : 0;
    const std::string folder = resolved.substr(0, separator + kept);
    if (IsFolder(folder.c_str())) return PathForPeople(folder.c_str());
  }
  const std::optional<std::string> program = ProgramFolder();
  return program ? PathForPeople(program->c_str()) : std::u16string();
}

}  // namespace runtime
