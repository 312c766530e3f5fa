// The contract on the headless backend: the window as data, no pixels.
#include <gtest/gtest.h>

#include "backend_driver.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/headless/headless_driver.h"
#include "runtime/support/code_page.h"
#include "tests/code_page_text.h"
#include "ui/units.h"

namespace contract {
namespace {

// Drives the contract through the free functions of runtime::headless and keeps no state of its
// own. Both ways of loading reset that backend first, so each test starts anew. Queries it has no
// answer for return fixed values, and Unsupported gives the reason for the features behind them.
class HeadlessDriver final : public BackendDriver {
 public:
  void Load() override {
    // The work area is set after the reset and before the start, so that it is in place when the
    // window loads.
    runtime::headless::Reset();
    // A screen like the one the other backends are tested on.
    runtime::headless::SetWorkArea({0, 0, 1280, 1024});
    runtime::headless::Start(ui::kMainWindowId);
  }
  void LoadUnpainted() override {
    runtime::headless::Reset();
    runtime::headless::SetWorkArea({0, 0, 1280, 1024});
    // Calls the runtime's LoadWindow itself instead of the headless Start, which is the one
    // difference from Load.
    runtime::LoadWindow(ui::kMainWindowId);
  }
  void Unload() override { runtime::headless::Reset(); }
  // Time passes: a timer the window runs fires.
  void PumpEvents() override { runtime::headless::FireFirstPaintTimer(); }
  std::optional<std::string> Unsupported(Feature feature) override {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a Feature is added.
    switch (feature) {
      case Feature::kGeometry:
        return "the headless backend draws nothing";
      case Feature::kFocus:
        return "the headless backend has no focus chain";
      case Feature::kPixels:
        return "the headless backend draws nothing";
      case Feature::kSizeLimits:
        return "the headless window takes any size, so that tests see what the program wrote";
      // Nullopt means there is no reason to leave the feature out.
      case Feature::kKeyboard:
      case Feature::kIconPixels:
      case Feature::kDialog:
        return std::nullopt;
    }
    return std::nullopt;
  }
  std::string ShownText(runtime::UnitId unit) override {
    return runtime::headless::ShownText(unit);
  }
  std::optional<runtime::UnitRect> ShownRect(runtime::UnitId) override { return std::nullopt; }
  std::vector<runtime::UnitId> FocusChain() override { return {}; }
  bool TakesFocus(runtime::UnitId) override { return false; }
  // Asks the backend although kFocus is reported as unsupported: the focused unit can be told, the
  // tab order cannot.
  runtime::UnitId Focused() override { return runtime::headless::Focused(); }
  std::uint32_t PixelAt(int, int) override { return 0; }
  bool ShowsProgramIcon() override { return runtime::headless::ShownIcon().has_value(); }
  void TypeAtEnd(runtime::UnitId box, std::string_view text) override {
    runtime::headless::TypeAtEnd(box, text);
  }
  void TypeOverSelection(runtime::UnitId box, std::size_t start, std::size_t end,
                         std::string_view text) override {
    runtime::headless::TypeOverSelection(box, start, end, text);
  }
  void PasteAtEnd(runtime::UnitId box, std::string_view text) override {
    runtime::headless::PasteAtEnd(box, text);
  }
  void Click(runtime::UnitId button) override { runtime::headless::Click(button); }
  // Enter and the keypad's Enter are one key here.
  void PressEnter(runtime::UnitId unit, bool) override { runtime::headless::PressEnter(unit); }
  void HoldEnter(runtime::UnitId unit, int repeats) override {
    runtime::headless::PressEnter(unit, repeats);
  }
  void AnswerNextDialog(std::optional<std::string> file) override {
    runtime::headless::AnswerNextDialog(std::move(file));
  }
  void AnswerNextRetryQuestion(std::string button) override {
    // The answer is a predicate that holds its own copy of the text, as it outlives this call. It
    // is true only if the latest recorded question's retry label equals that text; another label,
    // or no question at all, gives false.
    runtime::headless::AnswerNextRetryQuestion([button] {
      const std::vector<runtime::headless::RetryQuestionAsked> asked =
          runtime::headless::RetryQuestionsAsked();
      return !asked.empty() && asked.back().retry == button;
    });
  }
};

}  // namespace

BackendDriver& Driver() {
  // Built on the first call; later calls return the same object.
  static HeadlessDriver driver;
  return driver;
}

}  // namespace contract
