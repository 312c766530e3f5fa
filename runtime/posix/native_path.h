#pragma once

#include <string>

namespace runtime::posix {

// The program speaks Windows paths ("dir\file.ini"); on Linux a backslash is
// a separator too, as it is under Windows. Everything else passes unchanged.
std::string NativePath(const char* path);

}  // namespace runtime::posix
