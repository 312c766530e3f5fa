// Long texts handed out as the bytes the run time holds, without a copy of
// their own. Each hand-out is a value like any other, counted and released
// as one; the same bytes handed out twice have the same address, and what is
// noted of that address (its reading) is forgotten with the last hand-out.
// The bytes live on while the run time or any hand-out holds them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/values/text_reading.h"
#include "runtime/runtime.h"

namespace runtime {

// Bytes handed out already with another reading (two units may hold the
// same bytes, each read its own way) are handed out as a copy of their own.
OwnedText HandOutShared(std::shared_ptr<const std::string> bytes,
                        std::optional<TextReading> reading);
// The bytes a text handed out shares with the run time, or null for a text
// of its own.
std::shared_ptr<const std::string> SharedBytesOf(const char* text);

enum class SharedRelease { kNotShared, kStillHandedOut, kLastHandOut };
// Releases a hand-out of shared bytes; a text of its own is left as it is.
SharedRelease ReleaseShared(const void* value);
// How many hand-outs are live, each counted as a value.
std::size_t SharedHandOutCount();

}  // namespace runtime
