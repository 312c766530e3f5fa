// How a text in the run time's code page reads: UTF-8 on Linux and on a
// UTF-8 Windows, else in the legacy code page (the ANSI one), as the file
// layer says.
#pragma once

#include "runtime/core/values/text_reading.h"
#include "runtime/file_layer.h"

namespace runtime {

inline TextReading CodePageReading() {
  return CodePageIsUtf8() ? TextReading::kUtf8 : TextReading::kLegacy;
}

}  // namespace runtime
