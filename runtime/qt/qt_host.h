// The Qt backend: builds the main window from a layout and applies property
// writes the core has already checked.
#pragma once

#include <QIcon>
#include <QPointer>
#include <map>
#include <memory>
#include <string>

#include "runtime/qt/qt_main_window.h"
#include "runtime/window_host.h"

class QWidget;

namespace runtime::qt {

class QtHost final : public WindowHost {
 public:
  void Build(const WindowLayout& layout) override;
  OuterSize Size() override;
  void SetWidth(std::int32_t width) override;
  void SetHeight(std::int32_t height) override;
  std::optional<std::string> ReadText(UnitId unit, PropertyId property) override;
  void WriteText(UnitId unit, PropertyId property, const char* text) override;
  void WriteIcon(const unsigned char* bytes, std::size_t count) override;
  void RunEventLoop() override;
  void OpenDialog(UnitId dialog) override;

  // Widgets must go before the application object does.
  void DestroyWindow();
  // For tests: the widget built for a unit, or null.
  QWidget* Widget(UnitId unit) const;
  MainWindow* Window() const { return window_.get(); }

 private:
  std::unique_ptr<MainWindow> window_;
  UnitId window_unit_ = 0;
  std::string caption_;
  std::map<UnitId, QWidget*> widgets_;
  std::map<UnitId, std::string> fixed_texts_;  // captions of labels and buttons
  std::map<UnitId, std::string> dialog_file_names_;
  std::map<UnitId, std::string> dialog_filters_;
};

QtHost& TheQtHost();

}  // namespace runtime::qt
