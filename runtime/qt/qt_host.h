// The Qt backend: builds the main window from a layout, shows what the core
// gives it and reports what the user does. Implements WindowHost; the core
// keeps every text and decides when size changes reach the program.
#pragma once

#include <QIcon>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/qt/qt_main_window.h"
#include "runtime/window_host.h"

class QWidget;

namespace runtime::qt {

class QtHost;

// Reports Enter and the keypad's Enter on a control to the core, which
// decides what they press; a key it does not take is Qt's.
class EnterKeyReporter final : public QObject {
 public:
  explicit EnterKeyReporter(const QtHost& host) : host_(host) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QtHost& host_;
  // X11 repeats a held key as a release and a press of the same server
  // time. Qt marks such a press as a repeat only when it finds the press
  // already queued behind the release; on a busy machine it may not yet be
  // read, so the times tell it too.
  std::optional<unsigned long> enter_released_at_;
};

class QtHost final : public WindowHost {
 public:
  // The host is the run time's backend while it exists.
  QtHost();
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  void Build(const WindowLayout& layout, const LayoutTexts& texts) override;
  OuterSize Size() override;
  void SetOuterSize(OuterSize size) override;
  bool SizeOnItsWay() override;
  std::optional<OuterSize> SmallestOuterSize() override;
  void LimitDrags(OuterSize smallest) override;
  void Focus(UnitId unit) override;
  std::optional<ScreenRect> WorkArea() override;
  ScreenPoint Position() override;
  void MoveTo(ScreenPoint corner) override;
  void ShowText(UnitId unit, std::u16string_view text) override;
  std::u16string Typed(UnitId box) override;
  void ShowIcon(const unsigned char* bytes, std::size_t count) override;
  void RunEventLoop() override;
  std::span<const std::string_view> IconFileTypes() override;
  std::optional<std::u16string> ChooseFile(std::u16string_view title,
                                           std::u16string_view start_folder,
                                           std::span<const FileTypeFilter> filters) override;
  void ShowSaveFailure(std::u16string_view title, std::u16string_view message) override;
  bool AskToRetry(std::u16string_view title, std::u16string_view message, std::u16string_view retry,
                  std::u16string_view cancel) override;
  void StartSaveRetryTimer(int milliseconds) override;
  void StartSizeReportTimer(int milliseconds) override;
  void StopSizeReportTimer() override;
  void StartFirstPaintTimer(int milliseconds) override;

  // What ends the program's use of Qt once the event loop has returned.
  void SetAfterEventLoop(std::function<void()> after) { after_event_loop_ = std::move(after); }
  // Widgets must go before the application object does.
  void DestroyWindow();
  // For tests: the widget built for a unit, or null.
  QWidget* Widget(UnitId unit) const;
  // The unit a widget was built for, or 0.
  UnitId UnitOf(const QObject* widget) const;
  QtMainWindow* Window() const { return window_.get(); }

 private:
  std::unique_ptr<QtMainWindow> window_;
  UnitId window_unit_ = 0;
  std::map<UnitId, QWidget*> widgets_;
  std::function<void()> after_event_loop_;
  EnterKeyReporter enter_key_{*this};
  // One timer, started again rather than once more: made with the first
  // start, once the application is there.
  std::unique_ptr<QTimer> save_retry_timer_;
};

// The host that exists now; tests reach the widgets through it.
QtHost& TheQtHost();

}  // namespace runtime::qt
