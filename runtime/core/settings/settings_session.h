// Settings files as a handler sees them. While a session is open (the run
// time opens one around every handler), each file is read once, at its first
// item call, and every later item read and write of that handler is served
// from that one snapshot; the writes reach the file together when the session
// closes, in one file replacement. Between sessions nothing is held, since
// another process may change the file.
#pragma once

#include <cstdint>

namespace runtime {

void OpenSettingsSession();
void CloseSettingsSession();

// A file that is there but could not be read (another program holds it, a
// directory stands in its place): noted by the reads, asked for after the
// handler, until the next handler begins.
void NoteUnreadableFile();
bool HandlerFoundUnreadableFile();

// Bytes read from settings files, characters their lookups stepped over and
// files replaced, so tests can see how the cost grows with a file's size.
struct SettingsCost {
  std::uint64_t bytes_read = 0;
  std::uint64_t scanned = 0;
  std::uint64_t replacements = 0;
};
SettingsCost SettingsCostForTesting();

}  // namespace runtime
