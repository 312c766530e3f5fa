// A window layout as stored data: one record per unit, with the handlers that
// answer its events. Backends build real windows from these records; the core
// binds the event lists. Neither knows a handler by name.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/runtime.h"

namespace runtime {

enum class UnitClass : std::uint32_t {
  kWindow = 0x00010001,
  kEditBox = 0x00010005,
  kLabel = 0x0001000A,
  kButton = 0x0001000B,
  kCommonDialog = 0x0001001F,
};

inline constexpr std::uint32_t kFlagShown = 1u << 0;
inline constexpr std::uint32_t kFlagTabStop = 1u << 2;

using Handler = void (*)();

struct EventBinding {
  int event_index;
  Handler handler;
};

// The texts an open-file dialog shows besides file names, GBK bytes.
struct DialogTexts {
  const char* title;
  // Names the layout's own file types (the dialog's filter).
  const char* layout_types;
  // Names every picture type the run time can make a window icon of.
  const char* picture_types;
  const char* all_files;
};

// What the window tells the user when settings could not be saved, GBK
// bytes: the title, the line above the file's path, why, one text for each
// reason, and what the user can do. A failure the system gives no reason
// of ours for reads `failed`, the system's words, then `code_before`, the
// error number and `code_after`. A file another program holds at exit is
// asked about with `retry_hint` and the buttons `retry` and `cancel`.
struct SaveFailureTexts {
  const char* title;
  const char* not_saved_to;
  const char* file_read_only;
  const char* folder_not_writable;
  // Followed by the folder's path, then `folder_not_made_hint`: the file's
  // own folder, or the user's settings folder the copy was to go to.
  const char* folder_not_made;
  const char* copy_folder_not_made;
  const char* folder_not_made_hint;
  const char* path_is_folder;
  const char* not_a_file;
  const char* too_large;
  const char* read_denied;
  const char* disk_full;
  const char* held;
  const char* unreadable;
  const char* failed;
  const char* code_before;
  const char* code_after;
  // The last line: while the window is open, and once it has gone.
  const char* kept_in_window;
  const char* lost_at_exit;
  const char* retry_hint;
  const char* retry;
  const char* cancel;
};

struct UnitRect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;
};

struct UnitRecord {
  UnitClass unit_class;
  UnitId unit;
  const char* name;  // GBK bytes
  UnitRect rect;
  std::uint32_t flags;
  std::span<const EventBinding> events;
  // The texts a unit starts with, GBK bytes; each class has its one.
  const char* caption = nullptr;              // the window's, a label's or a button's
  const char* text = nullptr;                 // an edit box's
  const char* file_name = nullptr;            // the common dialog's
  const char* filter = nullptr;               // the common dialog's file types, ';' between them
  const DialogTexts* dialog_texts = nullptr;  // the common dialog's
  const SaveFailureTexts* save_failure_texts = nullptr;  // the window's
  // What a screen reader calls the control (GBK bytes); null: its caption.
  const char* accessible_name = nullptr;
  // The label that names an edit box; 0 for none.
  UnitId labelled_by = 0;

  // The text property the unit starts with, whichever of the above it has.
  const char* InitialText() const {
    if (text != nullptr) return text;
    if (file_name != nullptr) return file_name;
    return caption != nullptr ? caption : "";
  }
};

struct WindowLayout {
  WindowId window;
  std::span<const UnitRecord> units;  // the window's own record first
};

// The program hands its stored layouts to the run time at start; LoadWindow
// finds them by id.
void RegisterLayout(const WindowLayout& layout);

}  // namespace runtime
