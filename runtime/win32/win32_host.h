// The Win32 backend: the main window and its controls as native windows,
// laid out in 96-DPI units and scaled to the window's DPI. Implements
// WindowHost; the core keeps every text and decides when size changes reach
// the program.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>

#include "runtime/support/device_pixels.h"
#include "runtime/win32/win32_edit_watch.h"
#include "runtime/window_host.h"

namespace runtime::win32 {

class Win32Host final : public WindowHost {
 public:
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

  // The keys the window's controls share (Tab, the arrows, Enter), as the
  // message loop hands them over: true when one was taken.
  bool TakeDialogKey(MSG& message);

  // For tests.
  HWND Window() const { return window_; }
  HWND ControlWindow(UnitId unit) const;
  int IconsCreated() const { return icons_created_; }
  int IconsDestroyed() const { return icons_destroyed_; }
  void DestroyWindowForTesting();
  // The backend's part of WindowQuietForTesting (runtime/test_door.h).
  bool QuietForTesting() const;

  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

 private:
  struct ControlState {
    UnitClass unit_class;
    UnitRect rect;
    HWND window = nullptr;
    bool writing = false;  // the program is setting the text: no edit of the user's
  };

  int Scale(int value) const { return ToDevicePixels(value, ScaleOfDpi(dpi_)); }
  int Unscale(int value) const { return ToUnits(value, ScaleOfDpi(dpi_)); }
  void ApplyDpi(UINT dpi);
  void ApplySizeOnItsWay();
  void ResizeTo(OuterSize size);
  void DrawLabel(const DRAWITEMSTRUCT& item);
  void ApplyIcons();
  void ReleaseIcons();
  UnitId UnitOfControl(HWND control) const;

  HWND window_ = nullptr;
  UnitId window_unit_ = 0;
  std::map<UnitId, ControlState> controls_;
  std::map<int, UnitId> units_by_id_;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  // The smallest outer size a drag of the border leaves, as the core gives it.
  std::optional<OuterSize> drag_limit_;
  std::string icon_bytes_;
  HICON small_icon_ = nullptr;
  HICON big_icon_ = nullptr;
  int icons_created_ = 0;
  int icons_destroyed_ = 0;
  bool in_size_move_ = false;
  bool size_changed_in_move_ = false;
  bool size_report_running_ = false;
  void HearSizeFromWindowSystem();
  void SizedByWindowSystem();
  bool hearing_size_ = false;
  // When the event loop last took a message (GetTickCount64).
  ULONGLONG looked_for_input_at_ = 0;
  // The outer size the core gave last, until it is applied.
  std::optional<OuterSize> size_on_its_way_;
  // The window's own size when the size on its way was given.
  RECT rect_when_size_given_{};
  // The program has applied a size to the window since it was built.
  bool sized_by_program_ = false;
  // A move the core asked for while a size was on its way goes with it.
  std::optional<ScreenPoint> corner_on_its_way_;
};

Win32Host& TheWin32Host();

}  // namespace runtime::win32
