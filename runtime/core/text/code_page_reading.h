// How a text in the run time's code page reads: UTF-8 on Linux and on a
// UTF-8 Windows, else in the legacy code page (the ANSI one). Each platform's
// code-page layer answers it.
#pragma once

#include "runtime/core/values/text_reading.h"

namespace runtime {

TextReading CodePageReading();

}  // namespace runtime
