// Settings files as a handler sees them. While a session is open (the run
// time opens one around every handler), each file is read once, at its first
// item call, and every later item read and write of that handler is served
// from that one snapshot; the writes reach the file together when the session
// closes, in one file replacement. Between sessions nothing is held, since
// another process may change the file.
//
// The session also keeps what the settings file says of the code page of
// its texts, for the texts the window shows and the text the user types:
// within a handler, from the file as that handler reads it; between
// handlers, from the file as it was last read or written.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/settings/profile_format.h"
#include "runtime/core/settings/settings_code_page.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/runtime.h"

namespace runtime {

// Bytes read from settings files, characters their lookups stepped over and
// files replaced, so tests can see how the cost grows with a file's size.
struct SettingsCost {
  std::uint64_t bytes_read = 0;
  std::uint64_t scanned = 0;
  std::uint64_t replacements = 0;
};

class SettingsSession {
 public:
  OwnedText ReadItem(const char* file, const char* section, const char* key,
                     const char* default_value);
  bool WriteItem(const char* file, const char* section, const char* key, const char* value);

  void Open();
  void Close();

  // A file that is there but could not be read (another program holds it, a
  // directory stands in its place): noted by the reads, asked for after the
  // handler, until the next handler begins.
  void NoteUnreadableFile() { found_unreadable_ = true; }
  bool FoundUnreadableFile() const { return found_unreadable_; }

  // The code page evidence of the settings file the window works with. In a
  // handler that has not read it yet, it is read now (and the handler's
  // reads are served from that one snapshot): typed text is stored in the
  // code page of the file as it is when the handler runs.
  const CodePageEvidence& FileEvidence();
  // The evidence to show a text with; see EvidenceToShow.
  CodePageEvidence EvidenceToShow(std::string_view text) const;
  // A typed text's stored form, remembered where it is meant as UTF-8.
  std::string Remembered(TypedForm form) { return typed_.Remembered(std::move(form)); }
  // A new window: nothing is known of its settings file yet.
  void ForgetFile();

  const SettingsCost& cost() const { return cost_; }

 private:
  struct ItemWrite {
    std::string section, key;
    // Held only for a UTF-16 file, whose document gives a value back
    // converted. Otherwise the snapshot's document holds the value, and a
    // long text is not copied for a replay that seldom comes.
    std::optional<std::string> value;
  };

  // One file as the handler found it, with the writes made to it so far.
  struct Snapshot {
    std::string path;
    ProfileDocument document;
    // What the file held when it was read, to tell at the end whether
    // another process has changed it meanwhile. Taken before the first
    // write, as only a handler that writes needs it.
    std::size_t read_size = 0;
    std::optional<std::uint64_t> read_fingerprint;
    bool utf16 = false;
    // Every write the handler made, in order: replayed over the file as it
    // is then if another process changed it since the snapshot was read.
    std::vector<ItemWrite> writes;
    // A write stored text typed to be read behind a UTF-8 byte order mark.
    bool wants_utf8_mark = false;
  };

  Snapshot ReadSnapshot(const std::string& path);
  Snapshot& SnapshotOf(const std::string& path);
  void NoteFile(const std::string& path, std::string_view content);
  std::optional<std::string> Replayed(std::string_view current,
                                      const std::vector<ItemWrite>& writes,
                                      ProfileDocument* written, bool& storable);
  bool Replace(const std::string& path,
               const std::function<std::optional<std::string>(std::string_view)>& change,
               bool wants_utf8_mark);
  bool Store(Snapshot& snapshot);

  bool open_ = false;
  bool found_unreadable_ = false;
  std::vector<Snapshot> snapshots_;
  // The settings file last read or written, and what it says.
  std::string file_;
  CodePageEvidence evidence_;
  TypedAsUtf8 typed_;
  SettingsCost cost_;
};

}  // namespace runtime
