// The headless backend: the window as data, no pixels. Tests drive it as a
// user would and look at what the user would see.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/window_host.h"

namespace runtime::headless {

// Forgets the window, its events and any scripted answers.
void Reset();
// Loads the window and delivers the created event, as the event loop would.
void Start(WindowId window);
void Click(UnitId unit);
// Replaces a box's whole text (UTF-8) as typing would: no handler runs.
void TypeInto(UnitId box, std::string_view text);
// Types at the end of what the box shows.
void TypeAtEnd(UnitId box, std::string_view text);
// Selects units [start, end) of what the box shows and types text (UTF-8)
// over them; an empty text deletes them.
void TypeOverSelection(UnitId box, std::size_t start, std::size_t end, std::string_view text);
// Pastes at the end of what the box shows, as a backend does: a long paste
// in one step, a short one as typing.
void PasteAtEnd(UnitId box, std::string_view text);
// Pastes a text (UTF-8) longer than a box shows at the end of what it
// shows, or over all of it, as a backend makes a long paste.
void PasteLongAtEnd(UnitId box, std::string_view text, bool over_whole);
// Resizes the window's outer size as a drag of its border would.
void ResizeByUser(std::int32_t width, std::int32_t height);
// Moves the keyboard focus to a control and presses Enter there, holding
// it for as many of the key's repeats as given.
void PressEnter(UnitId focused, int repeats = 0);
// The control the core last gave the keyboard focus, or that Enter was
// pressed on; 0 before.
UnitId Focused();
void Close();
bool IsClosed();

// The next OpenDialog picks this file, or is cancelled when nullopt.
void AnswerNextDialog(std::optional<std::string> chosen_file);
int DialogOpenings();
// The folder the last open-file dialog opened in, in UTF-8.
std::string DialogStartedIn();
// The messages the window showed about settings it could not save, in UTF-8.
std::vector<std::string> SaveFailuresShown();
// The next question whether to retry a save is answered by this function,
// run when the question is asked: true retries. Unanswered, it is cancelled.
void AnswerNextRetryQuestion(std::function<bool()> answer);
// The questions whether to retry a save asked so far, in UTF-8.
struct RetryQuestionAsked {
  std::string title, message, retry, cancel;
};
std::vector<RetryQuestionAsked> RetryQuestionsAsked();
// Fires the save retry timer if it is running; false if it is not.
bool FireSaveRetryTimer();
// Fires the first paint timer, as time passing for a window that is never
// painted would; false if it is not running.
bool FireFirstPaintTimer();

// What the user sees.
// The caption or box text, in UTF-8; the dialog's file name as it is held.
std::string ShownText(UnitId unit);
std::int32_t ShownWidth();
std::int32_t ShownHeight();
// The window's outer top-left corner; by default it has no screen and takes
// any size.
ScreenPoint ShownPosition();
void SetWorkArea(ScreenRect area);
// The icon bytes last given to the window; nullopt when it shows the default icon.
std::optional<std::string> ShownIcon();
int IconWrites();

// What RunEventLoop does, in order; it returns once an action closes the window.
void ScriptEventLoop(std::vector<std::function<void()>> actions);

}  // namespace runtime::headless
