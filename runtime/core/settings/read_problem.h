// Why a file cannot be read now, and the system's own words for an error
// number: what the user is told beside the program's words.
#pragma once

#include <string>

#include "runtime/core/settings/file_replace.h"

namespace runtime {

// Looks at the file as it is now: kNone where it reads (or is not there),
// kUnreadable where nothing tells why it did not.
SaveResult ReadProblem(const char* path);

// The system's description of one of its error numbers, empty where it has
// none.
std::u16string SystemErrorWords(int code);

}  // namespace runtime
