#include <deque>
#include <map>

#include "runtime/code_page.h"
#include "runtime/dialog_filters.h"
#include "runtime/event_dispatch.h"
#include "runtime/headless/headless_driver.h"
#include "runtime/window_host.h"

namespace runtime::headless {
namespace {

constexpr std::string_view kNoChoice = kNoFileChosen;

class HeadlessHost final : public WindowHost {
 public:
  void Build(const WindowLayout& layout) override {
    texts_.clear();
    for (const UnitRecord& record : layout.units) {
      texts_[record.unit] = GbkToCodePage(record.caption ? record.caption : "").value_or("");
    }
    const UnitRect& rect = layout.units.front().rect;
    size_ = {rect.width, rect.height};
  }
  OuterSize Size() override { return size_; }
  void SetWidth(std::int32_t width) override { size_.width = width; }
  void SetHeight(std::int32_t height) override { size_.height = height; }
  std::optional<std::string> ReadText(UnitId unit, PropertyId) override {
    auto found = texts_.find(unit);
    if (found == texts_.end()) return std::nullopt;
    return found->second;
  }
  void WriteText(UnitId unit, PropertyId, const char* text) override {
    texts_[unit] = text == nullptr ? "" : text;
  }
  void WriteIcon(const unsigned char* bytes, std::size_t count) override {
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
      script_.pop_front();
      action();
    }
    closed_ = true;
  }
  void OpenDialog(UnitId dialog) override {
    ++dialog_openings_;
    std::optional<std::string> answer;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    texts_[dialog] = answer.value_or(std::string(kNoChoice));
  }

  std::map<UnitId, std::string> texts_;
  OuterSize size_;
  std::optional<std::string> icon_;
  int icon_writes_ = 0;
  bool closed_ = false;
  int dialog_openings_ = 0;
  std::deque<std::optional<std::string>> answers_;
  std::deque<std::function<void()>> script_;
};

HeadlessHost& TheHost() {
  static HeadlessHost host;
  return host;
}

}  // namespace

void Reset() {
  TheHost() = HeadlessHost{};
  ResetEvents();
}

void Start(WindowId window) {
  LoadWindow(window);
  DeliverPendingEvents();
}

void Click(UnitId unit) { RaiseEvent(unit, kEventClicked); }

void TypeInto(UnitId box, std::string_view text) { TheHost().texts_[box] = std::string(text); }

void ResizeByUser(std::int32_t width, std::int32_t height) {
  TheHost().size_ = {width, height};
  RaiseSizeChanged();
}

void Close() {
  // A size change still pending is delivered before the window goes.
  DeliverPendingEvents();
  TheHost().closed_ = true;
}

bool IsClosed() { return TheHost().closed_; }

void AnswerNextDialog(std::optional<std::string> chosen_file) {
  TheHost().answers_.push_back(std::move(chosen_file));
}

int DialogOpenings() { return TheHost().dialog_openings_; }

std::string ShownText(UnitId unit) { return TheHost().ReadText(unit, kPropertyText).value_or(""); }
std::int32_t ShownWidth() { return TheHost().size_.width; }
std::int32_t ShownHeight() { return TheHost().size_.height; }
std::optional<std::string> ShownIcon() { return TheHost().icon_; }
int IconWrites() { return TheHost().icon_writes_; }

void ScriptEventLoop(std::vector<std::function<void()>> actions) {
  TheHost().script_.assign(actions.begin(), actions.end());
}

}  // namespace runtime::headless

namespace runtime {

WindowHost& Host() { return headless::TheHost(); }

}  // namespace runtime
