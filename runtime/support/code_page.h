// The code-page half of the file layer's contract (runtime/file_layer.h),
// with the UTF-8 check, for the callers that include it by this name.
#pragma once

#include "runtime/file_layer.h"
#include "runtime/support/unicode.h"
