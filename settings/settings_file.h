// Where the settings file lives and whether it holds anything.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "runtime/runtime.h"

namespace settings {

inline constexpr char kSection[] = "Start";
inline constexpr char kKeyTitle[] = "Name";
inline constexpr char kKeyIconPath[] = "ICO";
inline constexpr char kKeyWidth[] = "-";
inline constexpr char kKeyHeight[] = "|";

// The program's settings file, Start.ini in the program's folder (the run
// directory), built anew on every call: the run time reads and writes it
// where the user's settings live, which may be the user's own folder. The
// caller releases it.
runtime::OwnedText SettingsPath();
// The parts one after the other in a new text; absent parts join as empty.
runtime::OwnedText JoinTexts(std::initializer_list<const char*> parts);
std::size_t TextLength(const char* text);
int CompareBytes(const unsigned char* first, const unsigned char* second, std::size_t length);
// True when the settings file has at least one byte.
bool SettingsFilePresent();

}  // namespace settings
