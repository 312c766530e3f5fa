/*
 * Keeps a window entirely in memory, in one host object that the core and the test driver share.
 * The core writes texts, size, position, focus and icon into it through the WindowHost overrides.
 * A driver function that plays the user's typing or resizing first changes that same state and
 * then calls the core's event function, so a handler that asks the host already gets the new
 * value. Dialog answers, retry answers and loop actions wait in queues and are used up in order.
 * The save retry and first paint timers merely set a flag, and a test decides when they fire.
 */
#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "runtime/headless/headless_driver.h"
#include "runtime/support/unicode.h"
#include "runtime/test_door.h"
#include "runtime/window_host.h"

namespace runtime::headless {
namespace {

constexpr std::array<std::string_view, 3> kIconFileTypes = {"*.ico", "*.png", "*.bmp"};

// Its fields are public because the driver functions below read and write them directly; the
// unnamed namespace keeps them out of reach of other files.
class HeadlessHost final : public WindowHost {
 public:
  // Rebuilds just the texts, dialogs, window id, size and position. Queued answers, counters, the
  // icon and armed timers stay, and it takes Reset to clear those.
  void Build(const WindowLayout& layout, const LayoutTexts& texts) override {
    shown_.clear();
    dialogs_.clear();
    window_ = layout.window;
    for (const UnitRecord& record : layout.units) {
      shown_[record.unit] = texts.Of(record).text;
      if (record.unit_class == UnitClass::kCommonDialog) dialogs_.push_back(record.unit);
    }
    // The window's own record comes first, so its rect is the window's. A layout must have at
    // least one unit, or front() is undefined.
    const UnitRect& rect = layout.units.front().rect;
    size_ = {rect.width, rect.height};
    position_ = {rect.left, rect.top};
  }
  OuterSize Size() override { return size_; }
  void SetOuterSize(OuterSize size) override { size_ = size; }
  bool SizeOnItsWay() override { return false; }
  std::optional<OuterSize> SmallestOuterSize() override { return std::nullopt; }
  void LimitDrags(OuterSize) override {}
  void Focus(UnitId unit) override { focused_ = unit; }
  std::optional<ScreenRect> WorkArea() override { return work_area_; }
  ScreenPoint Position() override { return position_; }
  void MoveTo(ScreenPoint corner) override { position_ = corner; }
  void ShowText(UnitId unit, std::u16string_view text) override { shown_[unit] = text; }
  // A unit with no entry yet reads as empty text, and the lookup adds that entry.
  std::u16string Typed(UnitId box) override { return shown_[box]; }
  void ShowIcon(const unsigned char* bytes, std::size_t count) override {
    // Going back to the default icon counts as a write too.
    ++icon_writes_;
    if (bytes == nullptr || count == 0) {
      icon_.reset();
    } else {
      icon_ = std::string(reinterpret_cast<const char*>(bytes), count);
    }
  }
  void RunEventLoop() override {
    // The window "paints" at once.
    DeliverPendingEvents();
    while (!closed_ && !script_.empty()) {
      auto action = std::move(script_.front());
      // Taken off the queue before it runs, so an action may itself call ScriptEventLoop without
      // destroying the function being executed.
      script_.pop_front();
      action();
    }
    // Running out of actions closes the window as well, so IsClosed() is true after the loop
    // however it ended.
    closed_ = true;
  }
  std::span<const std::string_view> IconFileTypes() override { return kIconFileTypes; }
  std::optional<std::u16string> ChooseFile(std::u16string_view, std::u16string_view start_folder,
                                           std::span<const FileTypeFilter>) override {
    ++dialog_openings_;
    dialog_folder_ = Utf16ToUtf8Lenient(start_folder);
    // Stays nullopt, a cancelled dialog, both when no answer is queued and when the queued answer
    // is itself nullopt.
    std::optional<std::u16string> answer;
    if (!answers_.empty()) {
      // Tests answer in UTF-8.
      if (answers_.front()) answer = Utf8ToUtf16Lenient(*answers_.front());
      answers_.pop_front();
    }
    return answer;
  }
  void ShowSaveFailure(std::u16string_view, std::u16string_view message) override {
    save_failures_.push_back(Utf16ToUtf8Lenient(message));
  }
  bool AskToRetry(std::u16string_view title, std::u16string_view message, std::u16string_view retry,
                  std::u16string_view cancel) override {
    // Recorded before the answer runs, so the answer function already finds this question in
    // RetryQuestionsAsked.
    retry_questions_.push_back({Utf16ToUtf8Lenient(title), Utf16ToUtf8Lenient(message),
                                Utf16ToUtf8Lenient(retry), Utf16ToUtf8Lenient(cancel)});
    if (retry_answers_.empty()) return false;
    const std::function<bool()> answer = std::move(retry_answers_.front());
    retry_answers_.pop_front();
    return answer();
  }
  // Tests fire it (FireSaveRetryTimer), as time would.
  void StartSaveRetryTimer(int) override { save_retry_armed_ = true; }
  // Size reports reach the program at once: there is no drag to wait for.
  void StartSizeReportTimer(int) override { SizeReportDue(); }
  // Nothing to stop: starting this timer reports the size within the same call.
  void StopSizeReportTimer() override {}
  // Tests fire it (FireFirstPaintTimer), as time would.
  void StartFirstPaintTimer(int) override { first_paint_armed_ = true; }

  WindowId window_ = 0;
  std::map<UnitId, std::u16string> shown_;
  std::vector<UnitId> dialogs_;
  OuterSize size_;
  ScreenPoint position_;
  // None unless a test gives the window a screen.
  std::optional<ScreenRect> work_area_;
  std::optional<std::string> icon_;
  int icon_writes_ = 0;
  bool closed_ = false;
  int dialog_openings_ = 0;
  std::string dialog_folder_;
  std::vector<std::string> save_failures_;
  std::vector<RetryQuestionAsked> retry_questions_;
  std::deque<std::function<bool()>> retry_answers_;
  // A flag, not a count: starting the timer twice before it fires still gives one firing.
  bool save_retry_armed_ = false;
  bool first_paint_armed_ = false;
  UnitId focused_ = 0;
  std::deque<std::optional<std::string>> answers_;
  std::deque<std::function<void()>> script_;
};

HeadlessHost& TheHost() {
  static HeadlessHost host;
  return host;
}

}  // namespace

void Reset() {
  // Assigns over the one host instead of making another, so references handed out by Host() stay
  // valid.
  TheHost() = HeadlessHost{};
  ForgetWindowForTesting();
}

void Start(WindowId window) {
  LoadWindow(window);
  DeliverPendingEvents();
}

void Click(UnitId unit) { ButtonClicked(unit); }

void TypeInto(UnitId box, std::string_view text) {
  // All of the box selected, and typed over.
  std::u16string& shown = TheHost().shown_[box];
  // Reported while the old text still stands, since the range counts its units: a box showing
  // "abc" reports 0 to 3 of 3.
  BoxSelectionChanged(box, {.start = 0, .end = shown.size(), .shown = shown.size()});
  shown = Utf8ToUtf16Lenient(text);
  TextEdited(box);
}

void TypeAtEnd(UnitId box, std::string_view text) {
  std::u16string& shown = TheHost().shown_[box];
  shown += Utf8ToUtf16Lenient(text);
  // The core answers how many UTF-16 units the box goes on showing, and the rest is cut off before
  // the edit is reported.
  shown.resize(KeepShownOfBoxText(box, shown));
  TextEdited(box);
}

// Positions count UTF-16 units of the text before the edit, and start must not lie past its end,
// or replace throws. With "abcdef", start 2, end 4 and "X", the selection is reported as 2 to 4 of
// 6 and the box then holds "abXef".
void TypeOverSelection(UnitId box, std::size_t start, std::size_t end, std::string_view text) {
  std::u16string& shown = TheHost().shown_[box];
  BoxSelectionChanged(box, {.start = start, .end = end, .shown = shown.size()});
  shown.replace(start, end - start, Utf8ToUtf16Lenient(text));
  shown.resize(KeepShownOfBoxText(box, shown));
  TextEdited(box);
}

void PasteAtEnd(UnitId box, std::string_view text) {
  const std::u16string pasted = Utf8ToUtf16Lenient(text);
  // Measured in UTF-16 units after conversion, not in UTF-8 bytes; a text of exactly the limit
  // still goes in as typing.
  if (pasted.size() > kLongestShownBoxText) {
    PasteLongAtEnd(box, text, false);
    return;
  }
  TypeAtEnd(box, text);
}

void PressEnter(UnitId focused, int repeats) {
  // Set before the press, so a handler that moves the focus has the last word in Focused(). The
  // repeats still go to the control first given: repeats = 2 makes three calls, the last two
  // marked as repeats.
  TheHost().focused_ = focused;
  EnterPressed(focused, false);
  for (int repeat = 0; repeat < repeats; ++repeat) EnterPressed(focused, true);
}

UnitId Focused() { return TheHost().focused_; }

void PasteLongAtEnd(UnitId box, std::string_view text, bool over_whole) {
  std::u16string& shown = TheHost().shown_[box];
  const std::u16string pasted = Utf8ToUtf16Lenient(text);
  // A view into the box's own text, not a copy, so that text must stay unchanged until LongPaste
  // has returned.
  const std::u16string_view before = over_whole ? std::u16string_view() : shown;
  shown = LongPaste(box, before, pasted, {});
  TextEdited(box);
}

void ResizeByUser(std::int32_t width, std::int32_t height) {
  TheHost().size_ = {width, height};
  SizeStepped();
  SizeSettled();
}

void Close() {
  WindowClosing();
  // A size change still pending is delivered before the window goes.
  DeliverPendingEvents();
  // Set last, so IsClosed() is still false while the closing events run. A running event loop
  // stops after the current action.
  TheHost().closed_ = true;
}

bool IsClosed() { return TheHost().closed_; }

void AnswerNextDialog(std::optional<std::string> chosen_file) {
  TheHost().answers_.push_back(std::move(chosen_file));
}

int DialogOpenings() { return TheHost().dialog_openings_; }

std::string DialogStartedIn() { return TheHost().dialog_folder_; }

std::vector<std::string> SaveFailuresShown() { return TheHost().save_failures_; }

void AnswerNextRetryQuestion(std::function<bool()> answer) {
  TheHost().retry_answers_.push_back(std::move(answer));
}

std::vector<RetryQuestionAsked> RetryQuestionsAsked() { return TheHost().retry_questions_; }

bool FireFirstPaintTimer() {
  if (!std::exchange(TheHost().first_paint_armed_, false)) return false;
  DeliverPendingEvents();
  return true;
}

bool FireSaveRetryTimer() {
  // Disarmed before the core is told, so a timer the core starts again during the call stays armed
  // for the next firing.
  if (!std::exchange(TheHost().save_retry_armed_, false)) return false;
  SaveRetryDue();
  return true;
}

std::string ShownText(UnitId unit) {
  // The dialog is never shown: its file name is the run time's to tell.
  HeadlessHost& host = TheHost();
  if (std::find(host.dialogs_.begin(), host.dialogs_.end(), unit) != host.dialogs_.end()) {
    const OwnedText name = ReadProperty(host.window_, unit, kPropertyFileName, -1).text;
    // Copied out first, because the property's text must not be used once ReleaseValue has run.
    std::string held = OrEmpty(name);
    ReleaseValue(name);
    return held;
  }
  return Utf16ToUtf8Lenient(TheHost().shown_[unit]);
}
std::int32_t ShownWidth() { return TheHost().size_.width; }
std::int32_t ShownHeight() { return TheHost().size_.height; }

void SetWorkArea(ScreenRect area) { TheHost().work_area_ = area; }

ScreenPoint ShownPosition() { return TheHost().position_; }
std::optional<std::string> ShownIcon() { return TheHost().icon_; }
int IconWrites() { return TheHost().icon_writes_; }

void ScriptEventLoop(std::vector<std::function<void()>> actions) {
  // Replaces whatever actions were still waiting instead of adding to them.
  TheHost().script_.assign(actions.begin(), actions.end());
}

}  // namespace runtime::headless

namespace runtime {

WindowHost& Host() { return headless::TheHost(); }

// Sizes apply at once here; only the timers tests fire can be running.
bool BackendQuietForTesting() {
  const headless::HeadlessHost& host = headless::TheHost();
  return !host.first_paint_armed_ && !host.save_retry_armed_;
}

}  // namespace runtime
