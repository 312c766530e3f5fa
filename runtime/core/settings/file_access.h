// File access shared by the run time's commands, over the platform's file
// layer.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/file_layer.h"

namespace runtime {

// The whole content of a regular file, as ReadRegularFileInto reads it.
std::optional<std::string> ReadRegularFile(const char* path,
                                           HeldFileWait wait = HeldFileWait::kWait);
// A read of that kind, into a string.
std::optional<std::string> ReadIntoString(
    const std::function<std::optional<std::size_t>(const ReadDestination&)>& read);

// The folder that holds the running executable (ExecutableDirectory),
// or the folder tests put in its place; a relative path names a
// file there.
std::optional<std::string> ProgramFolder();

}  // namespace runtime
