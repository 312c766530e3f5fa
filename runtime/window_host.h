// The backend contract: what a backend supplies to the core (a real or
// simulated window built from a layout, its properties, its modal dialogs
// and its timers) and what it reports back. The core does every check and
// all event ordering and holds every rule; a backend only applies what it is
// given and reports what happens. docs/BACKENDS.md says how to add one.
//
// A backend, in short:
//  - implements every member of WindowHost below and defines Host() (and
//    test_door.h's BackendQuietForTesting) in its own files;
//  - has a main that sets up its toolkit and calls app::ProgramEntry()
//    (program_entry.h), which never returns;
//  - sends every report marked "Required" when it happens, and those marked
//    "Optional" where its window system can tell it;
//  - draws the controls' text kControlTextPixels high;
//  - shuts its toolkit down at the end of RunEventLoop (see there).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <vector>

#include "runtime/layout.h"

namespace runtime {

// Screen places and sizes, in 96-DPI units.
struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct ScreenPoint {
  std::int32_t left = 0;
  std::int32_t top = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// One entry of the open-file dialog's list of file types.
struct FileTypeFilter {
  std::string label;  // UTF-8, without the patterns
  std::vector<std::string> patterns;
};

struct OuterSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const OuterSize&) const = default;
};

// The outer sizes a real window is given, in 96-DPI units, the same on every
// backend with a window system; the core limits every size the program
// writes to them. The smallest is Windows' minimum tracking size of a
// sizable window with a caption at 96 DPI (116 x 27, measured under Wine 8):
// a caption bar that can still be grabbed and dragged larger; a backend
// whose frame needs more says so (SmallestOuterSize). The largest is also
// bounded by the work area. The headless window takes any size, so that
// tests see the sizes the program wrote.
inline constexpr std::int32_t kSmallestOuterWidth = 116;
inline constexpr std::int32_t kSmallestOuterHeight = 27;
inline constexpr std::int32_t kLargestOuterSize = 16384;
// An edit box is given at most this many UTF-16 units of a text to show;
// the core keeps the rest. A toolkit lays out a box's whole text, at tens of
// bytes a character, and no one reads millions of characters in one line.
inline constexpr std::size_t kLongestShownBoxText = 32768;
// A title bar shows a few hundred characters at most; the window system is
// never handed a caption of megabytes.
inline constexpr std::size_t kLongestTitle = 4096;
// The height of the controls' text, in 96-DPI pixels, scaled like the
// window: the layout's rectangles are measured for it (Windows' 9-point
// message font at 96 DPI). The family is the desktop's; a larger desktop
// font changes neither the layout nor what fits in it. A backend whose
// system font is this size already (Windows' message font) takes that one.
inline constexpr int kControlTextPixels = 12;

// The selection in an edit box, in UTF-16 units of what the box shows; no
// selection is start == end, at the cursor.
struct BoxSelection {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t shown = 0;  // the length of what the box shows
};

// A unit's layout texts as the core decoded them for showing.
struct UnitShown {
  // The caption of the window, a label or a button, or an edit box's text.
  std::u16string text;
  // What a screen reader calls the control; nullopt: its caption.
  std::optional<std::u16string> accessible_name;
};

// Every unit's, in the layout's order.
struct LayoutTexts {
  std::span<const UnitRecord> units;
  std::vector<UnitShown> shown;
  const UnitShown& Of(const UnitRecord& record) const {
    return shown[static_cast<std::size_t>(&record - units.data())];
  }
};

// What a backend implements. The core does every check, keeps every text
// and decides when the program hears of a size change; a backend builds real
// controls, shows what it is given and reports what the user does.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Builds the window and its controls from the layout and shows it, with
  // the texts the core decoded from the layout's GBK bytes.
  virtual void Build(const WindowLayout& layout, const LayoutTexts& texts) = 0;
  // The window's outer size, frame included, in 96-DPI units, as the window
  // has it now; the core decides what the program reads.
  virtual OuterSize Size() = 0;
  // Gives the window an outer size the core has already limited, both sides.
  virtual void SetOuterSize(OuterSize size) = 0;
  // Whether a size given with SetOuterSize has not reached the window yet
  // (an X11 window manager applies it later); false where sizes apply at once.
  virtual bool SizeOnItsWay() = 0;
  // The smallest outer size the window can have; nullopt for a window that
  // takes any size.
  virtual std::optional<OuterSize> SmallestOuterSize() = 0;
  // A drag of the window's border stops at this outer size: the smallest
  // the core gives the window (SmallestOuterSize). Given after Build and
  // again before each size the core gives.
  virtual void LimitDrags(OuterSize smallest) = 0;
  // Gives the keyboard focus to a control: after Build, the first of the
  // focus order.
  virtual void Focus(UnitId unit) = 0;
  // The work area of the screen the window is on, and the window's outer
  // top-left corner, in the same units as its size; nullopt without a screen.
  virtual std::optional<ScreenRect> WorkArea() = 0;
  virtual ScreenPoint Position() = 0;
  virtual void MoveTo(ScreenPoint corner) = 0;
  // Shows a text the program wrote, as the core decoded it: the window's
  // caption (at most kLongestTitle units), or the text of an edit box (at
  // most kLongestShownBoxText units; the core keeps the rest), a label or a
  // button.
  virtual void ShowText(UnitId unit, std::u16string_view text) = 0;
  // What an edit box shows after the user's edits; the core holds the rest
  // of a long text and decides the bytes the program reads. Asked only
  // after the backend has reported an edit with TextEdited.
  virtual std::u16string Typed(UnitId box) = 0;
  // Null or empty bytes, or bytes that are no picture, restore the default icon.
  virtual void ShowIcon(const unsigned char* bytes, std::size_t count) = 0;
  // Runs until the window is closed. The events raised before it starts,
  // the created event among them, are delivered (DeliverPendingEvents) once
  // the window has been painted for the first time, or when the first paint
  // timer fires, whichever comes first.
  // The system's request that the program end (a logout, SIGTERM) ends it
  // as a close of the window does. Shutdown is part of it: before it
  // returns, the backend destroys its window and ends its toolkit (the
  // application object), while the process is still whole; the core's last
  // save and the process's exit that follow run no toolkit code. After it has returned, the core
  // may still call ShowSaveFailure (the last save failed), which must then work without the toolkit
  // (the terminal, or a message box of the system's own), and no other member.
  virtual void RunEventLoop() = 0;
  // The picture types this backend makes a window icon of, "*.ico" first.
  virtual std::span<const std::string_view> IconFileTypes() = 0;
  // The modal open-file dialog with the program's title, opening in the
  // folder the core chose (empty: wherever the system likes): the chosen
  // file's path, whatever characters it has, or nullopt when the user
  // cancelled.
  virtual std::optional<std::u16string> ChooseFile(std::u16string_view title,
                                                   std::u16string_view start_folder,
                                                   std::span<const FileTypeFilter> filters) = 0;
  // Tells the user, in a modal message box over the window, that settings
  // were not saved; the core words it.
  virtual void ShowSaveFailure(std::u16string_view title, std::u16string_view message) = 0;
  // Asks the user, in a modal box over the window (on its own once the
  // window has gone), whether to try a save again, with the program's own
  // button texts; the core words it all. True for `retry`; false for
  // `cancel`, or a box closed without a choice.
  virtual bool AskToRetry(std::u16string_view title, std::u16string_view message,
                          std::u16string_view retry, std::u16string_view cancel) = 0;
  // A one-shot timer; when it fires, the backend calls SaveRetryDue. Started
  // again before it has fired, it fires once, that long after the last start.
  virtual void StartSaveRetryTimer(int milliseconds) = 0;
  // A one-shot timer; when it fires, the backend calls SizeReportDue.
  virtual void StartSizeReportTimer(int milliseconds) = 0;
  virtual void StopSizeReportTimer() = 0;
  // A one-shot timer; when it fires, the backend calls DeliverPendingEvents,
  // so that a window that is never painted (started minimised) still loads.
  // The first painting stops it: nothing of the program's runs while idle.
  virtual void StartFirstPaintTimer(int milliseconds) = 0;
};

// What a backend reports to the core as it happens, on the thread that runs
// the event loop. The edit reports are for the user's edits only, never for
// a text the core showed (ShowText).

// Required: the window has been painted for the first time, or the first
// paint timer fired (StartFirstPaintTimer). The events raised before, the
// created event among them, are delivered; a later call delivers what has
// been raised since.
void DeliverPendingEvents();
// Required: the user pressed a button (a click, Space).
void ButtonClicked(UnitId button);
// Required: the user pressed Enter or the keypad's Enter while `focused`
// had the keyboard focus (0: none of the window's controls); `repeated` for
// the key's own repeats while it is held. Whether the core took the key: a
// focused button is pressed once for each press, as Space presses it; a
// key the core did not take is the toolkit's.
bool EnterPressed(UnitId focused, bool repeated);
// Required: the user changed the text of an edit box, after the change.
void TextEdited(UnitId box);
// Required: an edit box's selection as the user's next edit will find it,
// sent whenever it changes or, at the latest, just before each edit of the
// user's that changes the text. The core decides from it whether the edit
// replaces all the box showed, which drops the rest of a long text the box
// was not given.
void BoxSelectionChanged(UnitId box, BoxSelection selection);
// Required: an edit box's new text after any edit of the user's (typing, a
// short paste, a deletion, an input method), before the toolkit lays it
// out: how many units of it the box keeps showing, at most
// kLongestShownBoxText, a character of two units kept whole. The core has
// taken the rest and keeps it unseen after them; the backend cuts the
// box's text there. An empty text means the user emptied the box.
std::size_t KeepShownOfBoxText(UnitId box, std::u16string_view text);
// Required: a paste longer than kLongestShownBoxText, made in one step in
// place of the toolkit's own: it replaces what stood between `before` and
// `after`. The core keeps what the box will not show and gives what it
// shows, which the backend puts in the box.
std::u16string LongPaste(UnitId box, std::u16string_view before, std::u16string_view pasted,
                         std::u16string_view after);
// Required: the window's size changed, by the user or the system (a step of
// a drag, maximising, a change of screen). It may come for a size the core
// gave (SetOuterSize) too: the core tells them apart.
void SizeStepped();
// Optional, where the window manager frames the window after it is shown
// (X11; the toolkit learns of the frame late): the frame's size changed.
// The core decides whether the window keeps its outer size.
void FrameChanged();
// Optional, where the window system maximises or makes full screen apart
// from a size change (X11): the window was maximised, made full screen or
// restored; `sized_by_system`: it is maximised or full screen now. Without
// it the core takes every size for one to keep.
void WindowStateChanged(bool sized_by_system);
// Optional, where the window system says so (Windows' end of a move or
// size loop): a drag of the window's border has ended, and the program
// hears the size at once. Without it the program hears it when the size
// report timer fires, at most every 200 ms.
void SizeSettled();
// Required: the size report timer fired.
void SizeReportDue();
// Required: the save retry timer fired.
void SaveRetryDue();
// Required: the window is about to close, before it goes; a pending size
// reaches the program then.
void WindowClosing();
// The event loop has ended, while the toolkit can still show a message
// box: saves that have not landed are tried once more, and the user is told
// of any that still cannot be made. A backend whose toolkit is gone once
// RunEventLoop returns sends it before that; otherwise the core does.
void EventLoopEnding();

// The backend linked into this executable.
WindowHost& Host();

}  // namespace runtime
