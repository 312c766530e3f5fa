// Helpers for the run time's own code to hand out texts and blocks.
#pragma once

#include <cstddef>
#include <string_view>

#include "runtime/core/values/text_reading.h"
#include "runtime/runtime.h"

namespace runtime {

OwnedText NewText(std::string_view bytes);
// A text whose reading is known: it travels with the text.
OwnedText NewText(std::string_view bytes, TextReading reading);
// Null bytes leave the block's bytes for the caller to fill.
ByteBlock* NewBlock(const unsigned char* bytes, std::size_t count);

}  // namespace runtime
