// What a backend supplies to the core: a real (or simulated) window built from
// a layout, its properties and its modal dialog. The core does every check and
// all event ordering; a backend only applies.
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
  virtual void RunEventLoop() = 0;
  // The picture types this backend makes a window icon of, "*.ico" first.
  virtual std::span<const std::string_view> IconFileTypes() = 0;
  // The modal open-file dialog with the program's title, starting at the
  // current file name: the chosen file's path, whatever characters it has,
  // or nullopt when the user cancelled.
  virtual std::optional<std::u16string> ChooseFile(std::u16string_view title,
                                                   std::string_view current,
                                                   std::span<const FileTypeFilter> filters) = 0;
  // Tells the user, in a modal message box over the window, that settings
  // were not saved; the core words it.
  virtual void ShowSaveFailure(std::u16string_view title, std::u16string_view message) = 0;
  // A one-shot timer; when it fires, the backend calls SaveRetryDue.
  virtual void StartSaveRetryTimer(int milliseconds) = 0;
  // A one-shot timer; when it fires, the backend calls SizeReportDue.
  virtual void StartSizeReportTimer(int milliseconds) = 0;
  virtual void StopSizeReportTimer() = 0;
  // A one-shot timer; when it fires, the backend calls DeliverPendingEvents,
  // so that a window that is never painted (started minimised) still loads.
  // The first painting stops it: nothing of the program's runs while idle.
  virtual void StartFirstPaintTimer(int milliseconds) = 0;
};

// What a backend reports to the core as it happens.
// The window has been painted: the events raised before, the created event
// among them, are delivered.
void DeliverPendingEvents();
// The user pressed a button.
void ButtonClicked(UnitId button);
// The user pressed Enter or the keypad's Enter while `focused` had the
// keyboard focus (0: none of the window's controls); `repeated` for the
// key's own repeats while it is held. Whether the core took the key: a
// focused button is pressed once for each press, as Space presses it.
bool EnterPressed(UnitId focused, bool repeated);
// The user changed the text of an edit box.
void TextEdited(UnitId box);
// The user replaced or deleted all an edit box showed (selecting it all and
// typing, pasting or deleting over it, or emptying the box): the rest of a
// long text the box was not given goes with it.
void BoxReplacedWhole(UnitId box);
// An edit box's new text after any edit of the user's (typing, a short
// paste, an input method): how many units of it the box keeps showing, at
// most kLongestShownBoxText, a character of two units kept whole. The core
// has taken the rest and keeps it unseen after them; the backend cuts the
// box's text there.
std::size_t KeepShownOfBoxText(UnitId box, std::u16string_view text);
// A paste longer than an edit box shows, made in one step: it replaces
// what stood between `before` and `after`. The core keeps what the box will
// not show and gives what it shows.
std::u16string LongPaste(UnitId box, std::u16string_view before, std::u16string_view pasted,
                         std::u16string_view after, bool replaces_whole);
// The window's size changed: a step of a drag, or any change the system made.
void SizeStepped();
// The window manager's frame around the window changed its size (an X11
// window manager draws it after the window is shown, and the toolkit learns
// of it late). The core decides whether the window keeps its outer size.
void FrameChanged();
// The window was maximised, made full screen or restored; `sized_by_system`:
// it is maximised or full screen now, sized by the window system.
void WindowStateChanged(bool sized_by_system);
// A drag of the window's border has ended.
void SizeSettled();
// The size report timer fired.
void SizeReportDue();
// The save retry timer fired.
void SaveRetryDue();
// The window is about to close.
void WindowClosing();

// The backend linked into this executable.
WindowHost& Host();

}  // namespace runtime
