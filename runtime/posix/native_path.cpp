/*
 * Turns each backslash of a path into a slash; null gives an empty string.
 */
#include "runtime/posix/native_path.h"

namespace runtime::posix {

std::string NativePath(const char* path) {
  std::string native = path == nullptr ? "" : path;
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

}  // namespace runtime::posix
