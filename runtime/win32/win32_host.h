// The Win32 backend: the main window and its controls as native windows,
// laid out in 96-DPI units and scaled to the window's DPI.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "runtime/window_host.h"

namespace runtime::win32 {

class Win32Host final : public WindowHost {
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

  // For tests.
  HWND Window() const { return window_; }
  HWND ControlWindow(UnitId unit) const;
  int IconsCreated() const { return icons_created_; }
  int IconsDestroyed() const { return icons_destroyed_; }
  void DestroyWindowForTesting();

  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  struct ControlState {
    UnitClass unit_class;
    UnitRect rect;
    HWND window = nullptr;
    std::string bytes;     // what the program wrote, or the caption
    bool edited = false;   // the user typed since
    bool writing = false;  // the program is setting the text
  };

  int Scale(int value) const { return MulDiv(value, static_cast<int>(dpi_), 96); }
  int Unscale(int value) const { return MulDiv(value, 96, static_cast<int>(dpi_)); }
  void ApplyDpi(UINT dpi);
  void ApplyIcons();
  void ReleaseIcons();
  void SetOuter(OuterSize size);

  HWND window_ = nullptr;
  UnitId window_unit_ = 0;
  std::string caption_;
  std::map<UnitId, ControlState> controls_;
  std::map<int, UnitId> units_by_id_;
  std::map<UnitId, std::string> dialog_file_names_;
  std::map<UnitId, std::string> dialog_filters_;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  // The outer size last written, and the pixels it became: read back as
  // written while the window keeps that size.
  OuterSize written_{};
  SIZE written_pixels_{};
  std::string icon_bytes_;
  HICON small_icon_ = nullptr;
  HICON big_icon_ = nullptr;
  int icons_created_ = 0;
  int icons_destroyed_ = 0;
  bool in_size_move_ = false;
  bool size_changed_in_move_ = false;
  bool size_report_pending_ = false;
};

Win32Host& TheWin32Host();

}  // namespace runtime::win32
