#pragma once

namespace commands {

// Run-time commands take the empty text where a value may be absent.
inline const char* OrEmpty(const char* text) { return text == nullptr ? "" : text; }

}  // namespace commands
