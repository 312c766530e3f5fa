#include "runtime/win32/win32_host.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/support/focus_order.h"
#include "runtime/test_door.h"
#include "runtime/win32/resource.h"
#include "runtime/win32/win32_accessibility.h"
#include "runtime/win32/win32_dialog.h"
#include "runtime/win32/win32_edit_watch.h"
#include "runtime/win32/win32_icon.h"
#include "runtime/win32/win32_retry_question.h"
#include "runtime/win32/window_text.h"

namespace runtime::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TavrelleMainWindow";
constexpr UINT_PTR kSizeReportTimer = 1;
constexpr UINT_PTR kSaveRetryTimer = 2;
constexpr UINT_PTR kFirstPaintTimer = 3;
constexpr UINT kDeliverEventsMessage = WM_APP + 1;
constexpr UINT kApplySizeMessage = WM_APP + 2;
// Starts well above IDOK (1) and IDCANCEL (2), which the dialog manager sends in WM_COMMAND for
// Enter and Escape.
constexpr int kFirstControlId = 100;
// The picture types a window icon is made of here (see IconFromBytes).
constexpr std::array<std::string_view, 2> kIconFileTypes = {"*.ico", "*.png"};
// Per-monitor DPI functions exist from Windows 10 on; older systems get
// the system DPI.
struct DpiFunctions {
  // Each pointer stays null where the system lacks the function, and callers test it before use.
  UINT(WINAPI* dpi_for_window)(HWND) = nullptr;
  UINT(WINAPI* dpi_for_system)() = nullptr;
  int(WINAPI* metrics_for_dpi)(int, UINT) = nullptr;
  BOOL(WINAPI* parameters_for_dpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
};

template <typename Function>
void Resolve(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const DpiFunctions& Dpi() {
  static const DpiFunctions functions = [] {
    DpiFunctions resolved;
    // GetModuleHandleW adds no reference; user32 is loaded for as long as a program with windows
    // runs.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    Resolve(user32, "GetDpiForWindow", resolved.dpi_for_window);
    Resolve(user32, "GetDpiForSystem", resolved.dpi_for_system);
    Resolve(user32, "GetSystemMetricsForDpi", resolved.metrics_for_dpi);
    Resolve(user32, "SystemParametersInfoForDpi", resolved.parameters_for_dpi);
    return resolved;
  }();
  return functions;
}

UINT SystemDpi() {
  if (Dpi().dpi_for_system != nullptr) return Dpi().dpi_for_system();
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// Without the per-DPI function, the system's metric is scaled by the ratio of the two DPIs: a
// 16-pixel small icon at a system DPI of 96 becomes 24 at 144.
int MetricForDpi(int index, UINT dpi) {
  if (Dpi().metrics_for_dpi != nullptr) return Dpi().metrics_for_dpi(index, dpi);
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// The system's message font at a DPI.
HFONT CreateMessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (Dpi().parameters_for_dpi != nullptr) {
    Dpi().parameters_for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
  } else {
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // SystemParametersInfoW answers for the system DPI, so the height is converted: -12 at 96
    // becomes -18 at 144. The per-DPI call above needs no such step.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
  }
  // The captions are Chinese whatever the system's language: ask for a face
  // that holds Chinese, so the font mapper never picks one without it.
  metrics.lfMessageFont.lfCharSet = GB2312_CHARSET;
  // The caller owns the font; ApplyDpi and WM_DESTROY delete it.
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return TheWin32Host().Handle(window, message, wparam, lparam);
}

}  // namespace

void Win32Host::Build(const WindowLayout& layout, const LayoutTexts& texts) {
  sized_by_program_ = false;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  static const bool registered = [instance] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = WindowProcedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 takes a colour index as a brush
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kClassName;
    // The class carries the application icon; the window shows it whenever
    // the program has given it none of its own.
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TAVRELLE));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_TAVRELLE),
                                                         IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                         GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;

  controls_.clear();
  units_by_id_.clear();
  const UnitRecord& window_record = layout.units.front();
  window_unit_ = window_record.unit;
  dpi_ = SystemDpi();
  const UINT created_dpi = dpi_;
  window_ = CreateWindowExW(0, kClassName, Wide(texts.Of(window_record).text).c_str(),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, window_record.rect.left,
                            window_record.rect.top, Scale(window_record.rect.width),
                            Scale(window_record.rect.height), nullptr, nullptr, instance, nullptr);
  if (Dpi().dpi_for_window != nullptr) dpi_ = Dpi().dpi_for_window(window_);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = CreateMessageFont(dpi_);

  // Creation order is the order the keyboard focus moves in, each label just
  // before the edit box it names.
  int next_id = kFirstControlId;
  for (const UnitRecord* record : CreationOrder(layout)) {
    if (record->unit_class == UnitClass::kCommonDialog) continue;  // never drawn
    const wchar_t* class_name = L"STATIC";
    DWORD style = WS_CHILD;
    DWORD extended = 0;
    if (record->unit_class == UnitClass::kEditBox) {
      class_name = L"EDIT";
      style |= ES_AUTOHSCROLL;
      extended = WS_EX_CLIENTEDGE;
    } else if (record->unit_class == UnitClass::kButton) {
      class_name = L"BUTTON";
      style |= BS_PUSHBUTTON;
    } else {
      style |= SS_OWNERDRAW;
    }
    if ((record->flags & kFlagShown) != 0) style |= WS_VISIBLE;
    if ((record->flags & kFlagTabStop) != 0) style |= WS_TABSTOP;
    ControlState control;
    control.unit_class = record->unit_class;
    control.rect = record->rect;
    const int id = next_id++;
    control.window = CreateWindowExW(
        extended, class_name, Wide(texts.Of(*record).text).c_str(), style, Scale(record->rect.left),
        Scale(record->rect.top), Scale(record->rect.width), Scale(record->rect.height), window_,
        // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 takes a control id as a menu
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    // Placed at the window's DPI already; nothing is shown yet, so the font
    // asks for no repaint.
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The classic 30,000-character limit would cut long texts.
    if (record->unit_class == UnitClass::kEditBox) {
      SendMessageW(control.window, EM_SETLIMITTEXT, 0, 0);
    }
    // Edit boxes are named by the label created just before them.
    if (const auto& name = texts.Of(*record).accessible_name;
        record->unit_class == UnitClass::kButton && name) {
      NameForScreenReaders(control.window, Wide(*name));
    }
    units_by_id_[id] = record->unit;
    ControlState& kept = controls_[record->unit] = control;
    if (record->unit_class == UnitClass::kEditBox) {
      WatchEdit(kept.window, record->unit);
    }
  }
  // The window was made at the system's DPI; on a screen of another one
  // its outer size is scaled anew.
  if (dpi_ != created_dpi) ResizeTo({window_record.rect.width, window_record.rect.height});
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

// The font and the controls' places for a DPI, when the window moves to a
// screen of another DPI.
void Win32Host::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  HFONT old_font = font_;
  font_ = CreateMessageFont(dpi);
  for (auto& [unit, control] : controls_) {
    SetWindowPos(control.window, nullptr, Scale(control.rect.left), Scale(control.rect.top),
                 Scale(control.rect.width), Scale(control.rect.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  // A control uses the font handle it was given without copying it, so the old font goes only
  // after each control has the new one.
  if (old_font != nullptr) DeleteObject(old_font);
}

// Some labels reach under the edit box beside them (the layout's rectangles
// overlap by a few pixels). Each label comes just before its box, where a
// screen reader looks for it, and so lies above the box; it draws itself
// (the system's static control would fill its whole rectangle, and draws on
// its parent's surface) and leaves out every box it overlaps, so the box is
// drawn whole. The rectangles stay as the layout gives them.
void Win32Host::DrawLabel(const DRAWITEMSTRUCT& item) {
  auto found = units_by_id_.find(static_cast<int>(item.CtlID));
  if (found == units_by_id_.end()) return;
  const ControlState& label = controls_[found->second];
  HDC context = item.hDC;
  // The clipping, font and colours set below are undone by RestoreDC. That also takes font_ out of
  // the context, which matters because a selected font cannot be deleted.
  const int saved = SaveDC(context);
  const auto scaled = [&](const UnitRect& rect) {
    return RECT{Scale(rect.left), Scale(rect.top), Scale(rect.left + rect.width),
                Scale(rect.top + rect.height)};
  };
  const RECT label_rect = scaled(label.rect);
  for (const auto& [unit, box] : controls_) {
    if (box.unit_class != UnitClass::kEditBox) continue;
    const RECT box_rect = scaled(box.rect);
    RECT overlap{};
    if (!IntersectRect(&overlap, &label_rect, &box_rect)) continue;
    // The context's origin is the label's corner, not the window's. With a label from 10 to 70 and
    // a box starting at 65, the overlap 65 to 70 is excluded as 55 to 60.
    ExcludeClipRect(context, overlap.left - label_rect.left, overlap.top - label_rect.top,
                    overlap.right - label_rect.left, overlap.bottom - label_rect.top);
  }
  RECT area = item.rcItem;
  FillRect(context, &area, GetSysColorBrush(COLOR_BTNFACE));
  // One unit more for the terminating zero, which GetWindowTextW writes but does not count; the
  // resize drops it again.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(item.hwndItem, text.data(), static_cast<int>(text.size()))));
  SelectObject(context, font_);
  SetBkMode(context, TRANSPARENT);
  SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
  // DT_NOPREFIX draws an ampersand as it is, not as an underline under the next letter.
  DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &area,
            DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  RestoreDC(context, saved);
}

OuterSize Win32Host::Size() {
  // Applied before the next input is taken (posted messages come first):
  // however long the handler that gave it runs on, it is the size to read.
  if (size_on_its_way_) return *size_on_its_way_;
  HearSizeFromWindowSystem();
  RECT rect{};
  if (window_ == nullptr || !GetWindowRect(window_, &rect)) return {};
  return {Unscale(rect.right - rect.left), Unscale(rect.bottom - rect.top)};
}

// Under Wine an X11 window manager sizes the window itself (a drag of the
// user's while a long handler runs), and the window hears of it only when
// its thread next looks for input: a wait of no time lets it hear now, so a
// size read in the middle of a long handler is the window's. A handler that
// began a moment ago reads the size as the thread last heard it: hearing
// the window system in the middle of the start's handler costs the start
// its pace. On Windows a window is sized on its own thread only, and the
// wait returns at once.
void Win32Host::HearSizeFromWindowSystem() {
  constexpr ULONGLONG kHeardRecently = 50;
  if (window_ == nullptr || hearing_size_ ||
      GetTickCount64() - looked_for_input_at_ < kHeardRecently) {
    return;
  }
  hearing_size_ = true;  // the size heard comes back here as WM_SIZE
  MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  hearing_size_ = false;
}

std::optional<OuterSize> Win32Host::SmallestOuterSize() {
  return OuterSize{kSmallestOuterWidth, kSmallestOuterHeight};
}

// A size given while a handler runs reaches the window once the handler is
// done, in one resize however many sides it gave (the start's handler gives
// the width, then the height): each resize of a shown window is a round of
// messages, and under Wine dozens of round trips to the server. Meanwhile
// the core reads the size given (SizeOnItsWay). The posted message comes
// before the repaint the handler asked for, which then paints the new size.
void Win32Host::SetOuterSize(OuterSize size) {
  if (window_ == nullptr) return;
  const bool posted =
      size_on_its_way_.has_value() || PostMessageW(window_, kApplySizeMessage, 0, 0) != FALSE;
  if (!size_on_its_way_) GetWindowRect(window_, &rect_when_size_given_);
  size_on_its_way_ = size;
  if (!posted) ApplySizeOnItsWay();
}

bool Win32Host::SizeOnItsWay() { return size_on_its_way_.has_value(); }

// The window system resized the window after the core gave a size that is
// still on its way: under Wine, the window manager's resize of a drag made
// while the start's handler ran, heard as the handler ends. The later size
// wins, as where a size is applied as soon as it is given, and the core
// hears it. Only until the program has first sized the window: from then
// on a window manager's answer to an earlier size (a height it keeps a
// pixel larger) may come late, and is no drag that overtakes a newer size.
void Win32Host::SizedByWindowSystem() {
  if (!size_on_its_way_ || sized_by_program_) return;
  RECT rect{};
  if (!GetWindowRect(window_, &rect)) return;
  if (rect.right - rect.left == rect_when_size_given_.right - rect_when_size_given_.left &&
      rect.bottom - rect.top == rect_when_size_given_.bottom - rect_when_size_given_.top) {
    return;
  }
  size_on_its_way_.reset();
  corner_on_its_way_.reset();  // it went with the size
}

void Win32Host::ApplySizeOnItsWay() {
  if (!size_on_its_way_) return;
  // Taken first: the sizes the window reports as it resizes are its own.
  const OuterSize size = *std::exchange(size_on_its_way_, std::nullopt);
  const std::optional<ScreenPoint> corner = std::exchange(corner_on_its_way_, std::nullopt);
  sized_by_program_ = true;
  if (!corner) {
    ResizeTo(size);
    return;
  }
  SetWindowPos(window_, nullptr, Scale(corner->left), Scale(corner->top), Scale(size.width),
               Scale(size.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Host::ResizeTo(OuterSize size) {
  SetWindowPos(window_, nullptr, 0, 0, Scale(size.width), Scale(size.height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Kept for the next WM_GETMINMAXINFO; the window is not resized here.
void Win32Host::LimitDrags(OuterSize smallest) { drag_limit_ = smallest; }

void Win32Host::Focus(UnitId unit) {
  if (HWND control = ControlWindow(unit)) SetFocus(control);
}

std::optional<ScreenRect> Win32Host::WorkArea() {
  if (window_ == nullptr) return std::nullopt;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // MONITOR_DEFAULTTONEAREST gives a monitor even when the window lies outside them all.
  if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return std::nullopt;
  }
  const RECT& work = monitor.rcWork;
  return ScreenRect{Unscale(work.left), Unscale(work.top), Unscale(work.right - work.left),
                    Unscale(work.bottom - work.top)};
}

ScreenPoint Win32Host::Position() {
  if (corner_on_its_way_) return *corner_on_its_way_;
  RECT rect{};
  if (window_ == nullptr || !GetWindowRect(window_, &rect)) return {};
  return {Unscale(rect.left), Unscale(rect.top)};
}

// A move goes with the size on its way, in the same resize: applied apart,
// the larger size would come first to a window not yet moved onto the work
// area, and the system would move it again.
void Win32Host::MoveTo(ScreenPoint corner) {
  if (size_on_its_way_) {
    corner_on_its_way_ = corner;
    return;
  }
  SetWindowPos(window_, nullptr, Scale(corner.left), Scale(corner.top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Host::ShowText(UnitId unit, std::u16string_view text) {
  const std::wstring shown(text.begin(), text.end());
  if (unit == window_unit_) {
    SetWindowTextW(window_, shown.c_str());
  } else if (auto found = controls_.find(unit); found != controls_.end()) {
    ControlState& control = found->second;
    // An edit box sends EN_CHANGE from within SetWindowTextW. The flag lets Handle tell this
    // change from the user's, so the core does not get its own text back as an edit.
    control.writing = true;
    SetWindowTextW(control.window, shown.c_str());
    control.writing = false;
  }
}

std::u16string Win32Host::Typed(UnitId box) {
  auto found = controls_.find(box);
  if (found == controls_.end()) return {};
  return WindowText(found->second.window);
}

void Win32Host::ShowIcon(const unsigned char* bytes, std::size_t count) {
  // The bytes are copied because ApplyIcons needs them again after a change of DPI. A null pointer
  // clears them, which brings back the class's icon.
  icon_bytes_.assign(bytes == nullptr ? "" : reinterpret_cast<const char*>(bytes),
                     bytes == nullptr ? 0 : count);
  ApplyIcons();
}

// Both icon sizes of the window's DPI from the program's bytes; without
// usable bytes the window shows its class's application icon again. The
// icons replaced are destroyed.
void Win32Host::ApplyIcons() {
  const auto* bytes = reinterpret_cast<const unsigned char*>(icon_bytes_.data());
  auto make = [&](int metric) {
    HICON icon = IconFromBytes(bytes, icon_bytes_.size(), MetricForDpi(metric, dpi_));
    if (icon != nullptr) ++icons_created_;
    return icon;
  };
  HICON small_icon = make(SM_CXSMICON);
  HICON big_icon = make(SM_CXICON);
  // Both sizes or neither: if one cannot be made, the other is destroyed, so that the window does
  // not mix the program's icon with the class's.
  if (small_icon == nullptr || big_icon == nullptr) {
    if (small_icon != nullptr && DestroyIcon(small_icon)) ++icons_destroyed_;
    if (big_icon != nullptr && DestroyIcon(big_icon)) ++icons_destroyed_;
    small_icon = big_icon = nullptr;
  }
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon));
  // WM_SETICON does not take ownership. The former icons are released only now that the window has
  // stopped using them, and before the members are overwritten.
  ReleaseIcons();
  small_icon_ = small_icon;
  big_icon_ = big_icon;
}

void Win32Host::ReleaseIcons() {
  // Clearing each handle makes a second call harmless; the counter rises only for icons really
  // destroyed.
  for (HICON* icon : {&small_icon_, &big_icon_}) {
    if (*icon != nullptr && DestroyIcon(*icon)) ++icons_destroyed_;
    *icon = nullptr;
  }
}

void Win32Host::RunEventLoop() {
  // Build's UpdateWindow painted the window and its controls. What changed
  // since (the focused box's caret and selection) is painted now, and
  // nothing else again, before the first handler runs: the user sees the
  // whole window while the settings load, where a queued paint would wait
  // behind the handler.
  if (window_ != nullptr) {
    RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    PostMessageW(window_, kDeliverEventsMessage, 0, 0);
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    looked_for_input_at_ = GetTickCount64();
    if (TakeDialogKey(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool Win32Host::TakeDialogKey(MSG& message) {
  if (window_ == nullptr) return false;
  // The dialog manager would press the focused button again for each of a
  // held Enter's repeats (the key was down before: bit 30); the core
  // decides what they do.
  constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
      (message.lParam & kKeyWasDown) != 0 && EnterPressed(UnitOfControl(GetFocus()), true)) {
    return true;
  }
  // Tab and the arrow keys move the focus among the controls.
  return IsDialogMessageW(window_, &message) != FALSE;
}

std::span<const std::string_view> Win32Host::IconFileTypes() { return kIconFileTypes; }

std::optional<std::u16string> Win32Host::ChooseFile(std::u16string_view title,
                                                    std::u16string_view start_folder,
                                                    std::span<const FileTypeFilter> filters) {
  return win32::ChooseFile(window_, title, start_folder, filters);
}

void Win32Host::ShowSaveFailure(std::u16string_view title, std::u16string_view message) {
  const std::wstring wide_title(title.begin(), title.end());
  const std::wstring wide_message(message.begin(), message.end());
  // At exit the window is gone: the box then stands on its own.
  HWND owner = window_ != nullptr && IsWindow(window_) ? window_ : nullptr;
  // The message box runs its own message loop, so Handle can be entered again before this returns.
  MessageBoxW(owner, wide_message.c_str(), wide_title.c_str(), MB_OK | MB_ICONWARNING);
}

bool Win32Host::AskToRetry(std::u16string_view title, std::u16string_view message,
                           std::u16string_view retry, std::u16string_view cancel) {
  HWND owner = window_ != nullptr && IsWindow(window_) ? window_ : nullptr;
  return win32::AskToRetry(owner, title, message, retry, cancel);
}

// Starting a timer that is still pending restarts its wait, since the id is the same; without a
// window nothing is started. This holds for the other two timers as well.
void Win32Host::StartSaveRetryTimer(int milliseconds) {
  if (window_ != nullptr)
    SetTimer(window_, kSaveRetryTimer, static_cast<UINT>(milliseconds), nullptr);
}

void Win32Host::StartSizeReportTimer(int milliseconds) {
  if (window_ == nullptr) return;
  SetTimer(window_, kSizeReportTimer, static_cast<UINT>(milliseconds), nullptr);
  size_report_running_ = true;
}

void Win32Host::StopSizeReportTimer() {
  if (window_ != nullptr) KillTimer(window_, kSizeReportTimer);
  size_report_running_ = false;
}

bool Win32Host::QuietForTesting() const {
  if (window_ == nullptr) return true;
  // A message already queued (a size or move Wine's window manager
  // answered, a paint, a timer that is due) is still to be handled.
  return !size_report_running_ && !in_size_move_ && !size_on_its_way_ &&
         HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0;
}

void Win32Host::StartFirstPaintTimer(int milliseconds) {
  if (window_ != nullptr)
    SetTimer(window_, kFirstPaintTimer, static_cast<UINT>(milliseconds), nullptr);
}

// Gives 0 when the handle is null or not one of the controls, so Enter with the focus elsewhere is
// reported with unit 0.
UnitId Win32Host::UnitOfControl(HWND control) const {
  for (const auto& [unit, state] : controls_) {
    if (control != nullptr && state.window == control) return unit;
  }
  return 0;
}

HWND Win32Host::ControlWindow(UnitId unit) const {
  auto found = controls_.find(unit);
  return found == controls_.end() ? nullptr : found->second.window;
}

void Win32Host::DestroyWindowForTesting() {
  if (window_ != nullptr) DestroyWindow(window_);
  // WM_DESTROY has posted WM_QUIT. Draining the queue here, without dispatching that message,
  // keeps it from ending the next event loop on this thread at once.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_QUIT) DispatchMessageW(&message);
  }
}

LRESULT Win32Host::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DRAWITEM: {
      // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes the record as an integer
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item->CtlType != ODT_STATIC) break;
      DrawLabel(*item);
      return TRUE;
    }
    case WM_COMMAND: {
      // Enter: the dialog manager asks for the window's default command.
      if (LOWORD(wparam) == IDOK && lparam == 0) {
        EnterPressed(UnitOfControl(GetFocus()), false);
        return 0;
      }
      auto unit = units_by_id_.find(LOWORD(wparam));
      if (unit == units_by_id_.end()) break;
      ControlState& control = controls_[unit->second];
      if (HIWORD(wparam) == BN_CLICKED && control.unit_class == UnitClass::kButton) {
        ButtonClicked(unit->second);
      } else if (HIWORD(wparam) == EN_CHANGE && !control.writing) {
        TextEdited(unit->second);
      }
      return 0;
    }
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED) break;
      if (in_size_move_) size_changed_in_move_ = true;
      SizedByWindowSystem();
      SizeStepped();
      return 0;
    case kDeliverEventsMessage:
      // Painted: the timer for a window that never is has nothing to do.
      KillTimer(window, kFirstPaintTimer);
      DeliverPendingEvents();
      // What the start's handler showed (the stored caption in the title
      // bar above all) goes to the screen now, before the resize it gave
      // and the repaint: under Wine the window system's requests wait in
      // the thread's connection until the thread next looks for input,
      // which a wait of no time does. On Windows both return at once.
      GdiFlush();
      MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      return 0;
    case kApplySizeMessage:
      ApplySizeOnItsWay();
      return 0;
    case WM_GETMINMAXINFO:
      if (drag_limit_) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes the record as an integer
        auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
        limits->ptMinTrackSize = {Scale(drag_limit_->width), Scale(drag_limit_->height)};
        return 0;
      }
      break;
    case WM_TIMER:
      if (wparam == kFirstPaintTimer) {
        KillTimer(window, kFirstPaintTimer);
        DeliverPendingEvents();
        return 0;
      }
      if (wparam == kSaveRetryTimer) {
        KillTimer(window, kSaveRetryTimer);
        SaveRetryDue();
        return 0;
      }
      if (wparam != kSizeReportTimer) break;
      KillTimer(window, kSizeReportTimer);
      size_report_running_ = false;
      SizeReportDue();
      return 0;
    case WM_ENTERSIZEMOVE:
      in_size_move_ = true;
      return 0;
    case WM_EXITSIZEMOVE:
      in_size_move_ = false;
      if (size_changed_in_move_) {
        size_changed_in_move_ = false;
        SizeSettled();
      }
      return 0;
    case WM_DPICHANGED: {
      // NOLINTNEXTLINE(performance-no-int-to-ptr): Win32 passes the record as an integer
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // The size the window has now (or the one on its way), whoever gave
      // it (a drag of the user's included), is kept in 96-DPI units across
      // the change.
      const OuterSize kept = Size();
      size_on_its_way_.reset();
      corner_on_its_way_.reset();
      ApplyDpi(HIWORD(wparam));
      sized_by_program_ = true;
      SetWindowPos(window, nullptr, suggested->left, suggested->top, Scale(kept.width),
                   Scale(kept.height), SWP_NOZORDER | SWP_NOACTIVATE);
      if (!icon_bytes_.empty()) ApplyIcons();
      return 0;
    }
    case WM_ENDSESSION:
      // Windows may end the process as soon as this returns: what is on
      // its way to the file lands first, as at a close.
      if (window == window_ && wparam != FALSE) EventLoopEnding();
      return 0;
    case WM_CLOSE:
      WindowClosing();
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      if (window == window_) {
        ReleaseIcons();
        if (font_ != nullptr) DeleteObject(font_);
        font_ = nullptr;
        window_ = nullptr;
        // Its timers and posted messages go with it.
        size_report_running_ = false;
        size_on_its_way_.reset();
        corner_on_its_way_.reset();
        PostQuitMessage(0);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

Win32Host& TheWin32Host() {
  // Created on first use; WindowProcedure and Host both reach this one object, so messages and
  // core calls meet in the same state.
  static Win32Host host;
  return host;
}

}  // namespace runtime::win32

namespace runtime {

WindowHost& Host() { return win32::TheWin32Host(); }

bool BackendQuietForTesting() { return win32::TheWin32Host().QuietForTesting(); }

}  // namespace runtime
