// What the contract tests need of a backend beyond the run time's own calls:
// acting as the user would, and looking at what the user sees. Each backend's
// contract program supplies one; what a backend cannot do, it says why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/layout.h"

namespace contract {

enum class Feature { kGeometry, kFocus, kIconPixels, kDialog, kSizeLimits, kKeyboard, kPixels };

class BackendDriver {
 public:
  virtual ~BackendDriver() = default;

  // Builds the window with LoadWindow and delivers the events its showing
  // raised, as the event loop does once the window is painted.
  virtual void Load() = 0;
  // Builds the window with LoadWindow and neither paints it nor delivers
  // anything by hand, as for a window the system never paints.
  virtual void LoadUnpainted() = 0;
  virtual void Unload() = 0;
  // Handles what the window system has pending, waiting a moment at most
  // for something to come: one step of a wait for a condition.
  virtual void PumpEvents() = 0;
  // Why this backend cannot show a feature to a test, or nullopt.
  virtual std::optional<std::string> Unsupported(Feature feature) = 0;

  // A control's or the window's text as shown, in UTF-8.
  virtual std::string ShownText(runtime::UnitId unit) = 0;
  // Where a control is drawn, in 96-DPI units; nullopt if it is not drawn.
  virtual std::optional<runtime::UnitRect> ShownRect(runtime::UnitId unit) = 0;
  // The controls the keyboard focus visits from the first, until it comes
  // back to it.
  virtual std::vector<runtime::UnitId> FocusChain() = 0;
  virtual bool TakesFocus(runtime::UnitId unit) = 0;
  // The control that has the keyboard focus, or 0.
  virtual runtime::UnitId Focused() = 0;
  // The colour (0xRRGGBB) the window shows at a point of its client area,
  // given in 96-DPI units.
  virtual std::uint32_t PixelAt(int x, int y) = 0;
  // Whether the window shows an icon the program gave it.
  virtual bool ShowsProgramIcon() = 0;

  // Types text (UTF-8) at the end of a box's text, character by character.
  virtual void TypeAtEnd(runtime::UnitId box, std::string_view text) = 0;
  // Selects units [start, end) of what a box shows and types text (ASCII)
  // over them, as a user does with the mouse and the keyboard; an empty
  // text presses Delete.
  virtual void TypeOverSelection(runtime::UnitId box, std::size_t start, std::size_t end,
                                 std::string_view text) = 0;
  // Pastes text (UTF-8) at the end of a box's text from the clipboard.
  virtual void PasteAtEnd(runtime::UnitId box, std::string_view text) = 0;
  virtual void Click(runtime::UnitId button) = 0;
  // Moves the focus to a button and presses Enter, or the keypad's Enter.
  virtual void PressEnter(runtime::UnitId button, bool keypad) = 0;
  // Moves the focus to a button and holds Enter down for as many of the
  // key's repeats as given, then lets it go, as the keyboard reports it.
  virtual void HoldEnter(runtime::UnitId button, int repeats) = 0;
  // The next open-file dialog picks this file, or is cancelled.
  virtual void AnswerNextDialog(std::optional<std::string> file) = 0;
  // The next question whether to retry is answered by pressing the button
  // that shows this text (UTF-8); with no such button, the box is closed.
  virtual void AnswerNextRetryQuestion(std::string button) = 0;
};

BackendDriver& Driver();

}  // namespace contract
