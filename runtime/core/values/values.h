// Helpers for the run time's own code to hand out texts and blocks.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/values/text_reading.h"
#include "runtime/runtime.h"

namespace runtime {

// A text of this many bytes or more is handed out as bytes shared with the
// run time (a caption of megabytes is then held once, not once by the file's
// reader, once by the box and once more by each read of the box); a shorter
// one is a copy of its own, as copying it costs less than sharing it.
inline constexpr std::size_t kSharedTextFrom = std::size_t{64} * 1024;

OwnedText NewText(std::string_view bytes);
// A text whose reading is known: it travels with the text.
OwnedText NewText(std::string_view bytes, TextReading reading);
OwnedText TakeText(std::string&& bytes, TextReading reading);
// The bytes as the run time holds them, handed out without a copy when long.
OwnedText ShareText(const std::shared_ptr<const std::string>& bytes, TextReading reading);
// The text at an address of its own, for what is noted of that one text
// alone (a value withheld): a shared hand-out is copied and released.
OwnedText TextOfItsOwn(OwnedText text);
// Null bytes leave the block's bytes for the caller to fill.
ByteBlock* NewBlock(const unsigned char* bytes, std::size_t count);

}  // namespace runtime
