// The window the run time has loaded, with everything it keeps about it: the
// texts of its units, its events, its size reports and the settings session
// its handlers work with. It makes every decision; the backend only reports
// what the user did and applies what it is told.
#pragma once

#include <string>

#include "runtime/core/settings/settings_session.h"
#include "runtime/core/window/event_dispatch.h"
#include "runtime/core/window/unit_texts.h"
#include "runtime/layout.h"
#include "runtime/runtime.h"

namespace runtime {

class WindowModel {
 public:
  WindowModel(const WindowLayout& layout, SettingsSession& settings);
  WindowModel(const WindowModel&) = delete;
  WindowModel& operator=(const WindowModel&) = delete;

  // Has the backend build and show the window; its created event waits for
  // the window's first painting.
  void Show();

  ReadResult ReadProperty(UnitId unit, PropertyId property);
  void WriteProperty(UnitId unit, PropertyId property, PropertyValue value);
  void OpenDialog(UnitId dialog);

  // What the backend reports.
  void TextEdited(UnitId box) { texts_.Edited(box); }
  UnitTexts& texts() { return texts_; }
  void SizeStepped();
  void SizeSettled();
  void SizeReportDue();
  void WindowClosing();
  void SaveRetryDue() { events_.RetryPendingSave(); }
  void SaveBeforeExit() { events_.SaveBeforeExit(); }

  EventDispatch& events() { return events_; }
  const WindowLayout& layout() const { return layout_; }

 private:
  const UnitRecord* FindUnit(UnitId unit) const;
  void WriteSize(PropertyId property, std::int32_t size);
  void ReportSizeNow();

  const WindowLayout& layout_;
  SettingsSession& settings_;
  UnitTexts texts_;
  EventDispatch events_;
  // A size change waits for the report timer.
  bool size_report_pending_ = false;
};

}  // namespace runtime
