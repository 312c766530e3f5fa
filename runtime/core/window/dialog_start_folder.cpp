/*
 * Tries the folder of each reading in order, then the folder the characters spell, and falls back
 * to the program's own. The first folder found ends the search, so the characters matter only once
 * every reading has failed.
 */
#include "runtime/core/window/dialog_start_folder.h"

#include "runtime/core/settings/file_access.h"
#include "runtime/support/code_page.h"

namespace runtime {
namespace {

// The folder part of a path, in either form: "C:\a.ico" and "/a.ico" lie in
// a root, which keeps its separator. Empty where there is none.
template <typename Char>
std::basic_string<Char> FolderOf(const std::basic_string<Char>& path) {
  const std::size_t separator = path.find_last_of(std::basic_string<Char>{Char{'\\'}, Char{'/'}});
  if (separator == std::basic_string<Char>::npos) return {};
  // "C:\a.ico" has its separator at 2 and gives "C:\"; "C:\icons\a.ico" has its last at 8 and
  // gives "C:\icons".
  const bool root = separator == 0 || (separator == 2 && path[1] == Char{':'});
  return path.substr(0, separator + (root ? 1 : 0));
}

// A drive letter without a separator, as in "C:a.ico", also counts as not relative, so the
// program's folder is never put before it.
bool IsRelative(std::u16string_view path) {
  return !(path.starts_with(u'/') || path.starts_with(u'\\') ||
           (path.size() >= 2 && path[1] == u':'));
}

}  // namespace

std::u16string DialogStartFolder(const std::vector<std::string>& readings,
                                 std::u16string_view characters) {
  for (const std::string& reading : readings) {
    if (reading.empty()) continue;
    const std::string folder = FolderOf(ResolvedBesideProgram(reading));
    if (!folder.empty() && IsFolder(folder.c_str())) return PathForPeople(folder.c_str());
  }
  const std::optional<std::string> program = ProgramFolder();
  const std::optional<std::u16string> program_characters =
      program ? CodePageToUtf16(*program) : std::nullopt;
  if (!characters.empty()) {
    std::u16string path(characters);
    // Without the join a bare "a.ico" has no folder part; where the program's folder could not be
    // decoded it stays so, and the last return answers.
    if (IsRelative(path) && program_characters) path = *program_characters + u"\\" + path;
    const std::u16string folder = FolderOf(path);
    if (!folder.empty()) {
      if (std::optional<std::u16string> found = FolderByCharacters(folder)) return *found;
    }
  }
  return program ? PathForPeople(program->c_str()) : std::u16string();
}

}  // namespace runtime
