// Where the open-file dialog starts: in the folder of the file name it
// holds (a relative one names a file beside the program), where that folder
// exists; else in the program's folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// `readings`: the file-layer paths the file name may be, most likely first;
// `characters`: the name's characters, for a folder no reading names. The
// folder as the system names it, for the backend to open; empty where there
// is no program folder either.
std::u16string DialogStartFolder(const std::vector<std::string>& readings,
                                 std::u16string_view characters);

}  // namespace runtime
