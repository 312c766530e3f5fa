/*
 * Builds one Qt window from a layout and carries calls between the core and its widgets. Build
 * records each control's widget in a map by unit; later calls find widgets there, while signals
 * and the key filter report back to the core by unit. Sizes, positions and the window's own timers
 * are passed on to the main window, and calls that need a window do nothing without one.
 * RunEventLoop ends by destroying the window and then running the after-loop callback, in that
 * order.
 */
#include "runtime/qt/qt_host.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "runtime/qt/long_text_box.h"
#include "runtime/qt/qt_dialog.h"
#include "runtime/qt/qt_icon.h"
#include "runtime/qt/qt_message_box.h"
#include "runtime/qt/x11_empty_title.h"
#include "runtime/qt/x11_native_size.h"
#include "runtime/support/device_pixels.h"
#include "runtime/support/focus_order.h"
#include "runtime/support/unicode.h"
#include "runtime/test_door.h"

namespace runtime::qt {
namespace {

// The picture types a window icon is made of here (see IconFromBytes).
constexpr std::array<std::string_view, 3> kIconFileTypes = {"*.ico", "*.png", "*.bmp"};

// Not owned: the host's constructor sets it and its destructor clears it, so it is null outside a
// host's lifetime.
QtHost* current_host = nullptr;

}  // namespace

// Returning false leaves the event to Qt, and true withholds it from the control. A release is
// only noted, for comparison with the next press.
bool EnterKeyReporter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if (event->type() == QEvent::KeyRelease) {
    enter_released_at_ = key->timestamp();
    return false;
  }
  // A release and a press both stamped 5000 are one held key; a press at 5030 is a new one. A time
  // of 0 says nothing, since events without a server time carry it and would all look alike.
  const bool repeated =
      key->isAutoRepeat() || (enter_released_at_ == key->timestamp() && key->timestamp() != 0);
  return EnterPressed(host_.UnitOf(watched), repeated);
}

QtHost::QtHost() { current_host = this; }

QtHost::~QtHost() {
  DestroyWindow();
  // A host made later has already put itself here and must stay registered.
  if (current_host == this) current_host = nullptr;
}

// Replaces any earlier window. The layout's first unit must be the window itself. Label links and
// tab order need widgets that already exist, so they follow the loop that creates them, and the
// window is shown once all is in place.
void QtHost::Build(const WindowLayout& layout, const LayoutTexts& texts) {
  // The map's pointers go first, since replacing the window deletes the widgets they point to.
  widgets_.clear();
  window_ = std::make_unique<QtMainWindow>();
  const UnitRecord& window_record = layout.units.front();
  window_unit_ = window_record.unit;
  window_->setWindowTitle(QString::fromStdU16String(texts.Of(window_record).text));
  window_->setWindowIcon(DefaultIcon());
  // The layout's rectangles are pixels at 96 DPI, scaled like the window;
  // the controls' texts are sized for them, so a larger desktop font changes
  // neither the layout nor what fits in it. The family is the desktop's.
  // The controls take the window's font.
  QFont layout_font = QApplication::font();
  layout_font.setPixelSize(kControlTextPixels);
  window_->setFont(layout_font);
  window_->move(window_record.rect.left, window_record.rect.top);

  // Qt stacks later siblings above earlier ones, so this order also decides which of two
  // overlapping controls is on top.
  for (const UnitRecord* control : CreationOrder(layout)) {
    const UnitRecord& record = *control;
    const QRect rect(record.rect.left, record.rect.top, record.rect.width, record.rect.height);
    QWidget* widget = nullptr;
    switch (record.unit_class) {
      case UnitClass::kEditBox: {
        auto* edit = new LongTextBox(window_.get(), record.unit);
        edit->setText(QString::fromStdU16String(texts.Of(record).text));
        // The handler outlives this call, so it holds the unit by value; record refers into the
        // caller's layout.
        const UnitId unit = record.unit;
        // textEdited fires for the user's edits but not for setText, so texts the core shows are
        // not reported back to it as typing.
        QObject::connect(edit, &QLineEdit::textEdited, [unit] { TextEdited(unit); });
        edit->installEventFilter(&enter_key_);
        widget = edit;
        break;
      }
      case UnitClass::kButton: {
        auto* button =
            new QPushButton(QString::fromStdU16String(texts.Of(record).text), window_.get());
        // An auto-default button would take Enter as a click by itself; the filter below lets the
        // core decide instead.
        button->setAutoDefault(false);
        button->installEventFilter(&enter_key_);
        const UnitId unit = record.unit;
        QObject::connect(button, &QPushButton::clicked, [unit] { ButtonClicked(unit); });
        widget = button;
        break;
      }
      case UnitClass::kLabel:
        widget = new QLabel(QString::fromStdU16String(texts.Of(record).text), window_.get());
        break;
      case UnitClass::kCommonDialog:  // never drawn
      case UnitClass::kWindow:
        // No map entry is made, so Widget() gives null for the window's own unit and ShowText has
        // to treat it apart.
        continue;
    }
    // The name is the unit in lower-case hexadecimal: unit 26 becomes "1a".
    widget->setObjectName(QString::number(record.unit, 16));
    if (const auto& name = texts.Of(record).accessible_name) {
      widget->setAccessibleName(QString::fromStdU16String(*name));
    }
    widget->setGeometry(rect);
    widget->setEnabled(true);
    // A child hidden explicitly stays hidden when the window is shown; the others appear with it.
    widget->setVisible((record.flags & kFlagShown) != 0);
    widget->setFocusPolicy((record.flags & kFlagTabStop) != 0 ? Qt::StrongFocus : Qt::NoFocus);
    widgets_[record.unit] = widget;
  }
  // A label names its edit box for screen readers too.
  for (const UnitRecord& record : layout.units) {
    // A label may be created after its box, hence a second pass. A unit whose labelled_by names no
    // built label gives null here and is passed over.
    auto* label = qobject_cast<QLabel*>(Widget(record.labelled_by));
    if (label != nullptr) label->setBuddy(Widget(record.unit));
  }
  const std::vector<const UnitRecord*> focus_order = FocusOrder(layout);
  // Links neighbours in order: for A, B, C it sets A before B, then B before C. Each unit in the
  // order must have a widget by now, as operator[] would add a null entry for one that has none.
  for (std::size_t i = 1; i < focus_order.size(); ++i) {
    QWidget::setTabOrder(widgets_[focus_order[i - 1]->unit], widgets_[focus_order[i]->unit]);
  }
  window_->SetOuter({window_record.rect.width, window_record.rect.height});
  window_->show();
  if (window_->windowTitle().isEmpty()) ClearX11Title(*window_);
}

OuterSize QtHost::Size() { return window_ ? window_->Outer() : OuterSize{}; }

void QtHost::SetOuterSize(OuterSize size) {
  if (window_) window_->SetOuter(size);
}

bool QtHost::SizeOnItsWay() { return window_ && window_->ResizePending(); }

void QtHost::LimitDrags(OuterSize smallest) {
  if (window_) window_->LimitDrags(smallest);
}

void QtHost::Focus(UnitId unit) {
  if (QWidget* widget = Widget(unit)) widget->setFocus();
}

// Before there is a window the fixed minimum serves; the window itself may answer with more where
// its frame needs it.
std::optional<OuterSize> QtHost::SmallestOuterSize() {
  if (!window_) return OuterSize{kSmallestOuterWidth, kSmallestOuterHeight};
  return window_->SmallestOuter();
}

std::optional<ScreenRect> QtHost::WorkArea() {
  // Before the window exists the primary screen stands in for its screen.
  const QScreen* screen =
      window_ && window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return std::nullopt;
  const QRect area = screen->availableGeometry();
  return ScreenRect{area.left(), area.top(), area.width(), area.height()};
}

ScreenPoint QtHost::Position() {
  if (!window_) return {};
  const QPoint corner = window_->frameGeometry().topLeft();
  return {corner.x(), corner.y()};
}

void QtHost::MoveTo(ScreenPoint corner) {
  if (!window_) return;
  // On X11 the size may still be on its way to the window manager, which a
  // move through Qt would send again as it was.
  if (auto native = X11NativeSize::Of(*window_)) {
    // The corner comes in Qt's scaled units, but X11 works in device pixels: at scale 1.5, left
    // 100 becomes 150.
    const double scale = window_->devicePixelRatioF();
    native->MoveFrame(
        QPoint(ToDevicePixels(corner.left, scale), ToDevicePixels(corner.top, scale)));
    return;
  }
  // A top-level window's position is that of its frame.
  window_->move(corner.left, corner.top);
}

void QtHost::ShowText(UnitId unit, std::u16string_view shown) {
  const QString text = QStringView(shown).toString();
  if (auto* edit = qobject_cast<QLineEdit*>(Widget(unit))) {
    edit->setText(text);
    // setText leaves the cursor at the end, which would scroll the start of a long text out of
    // view.
    edit->setCursorPosition(0);
    return;
  }
  if (unit == window_unit_) {
    if (window_) {
      window_->setWindowTitle(text);
      if (text.isEmpty()) ClearX11Title(*window_);
    }
  } else if (auto* button = qobject_cast<QPushButton*>(Widget(unit))) {
    button->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(Widget(unit))) {
    label->setText(text);
  }
}

// A box without text and a unit that is no edit box both give an empty string.
std::u16string QtHost::Typed(UnitId box) {
  auto* edit = qobject_cast<QLineEdit*>(Widget(box));
  if (edit == nullptr) return {};
  return edit->text().toStdU16String();
}

// Empty or undecodable bytes bring back the default icon, since IconFromBytes gives a null icon
// for them.
void QtHost::ShowIcon(const unsigned char* bytes, std::size_t count) {
  if (!window_) return;
  QIcon icon = IconFromBytes(bytes, count);
  window_->setWindowIcon(icon.isNull() ? DefaultIcon() : icon);
}

void QtHost::RunEventLoop() {
  // With no visible window there is none to close, so a loop entered now might never end.
  if (window_ && window_->isVisible()) QApplication::exec();
  // A change that could not be saved is told while Qt can still say it.
  EventLoopEnding();
  // Everything of Qt's goes now, in order, while the process is still whole:
  // the exit that follows runs no Qt code.
  DestroyWindow();
  // The callback may delete the application object, so it runs only after the widgets are gone.
  if (after_event_loop_) after_event_loop_();
}

std::span<const std::string_view> QtHost::IconFileTypes() { return kIconFileTypes; }

std::optional<std::u16string> QtHost::ChooseFile(std::u16string_view title,
                                                 std::u16string_view start_folder,
                                                 std::span<const FileTypeFilter> filters) {
  // The qt:: is needed: the bare name would find this method itself. With no window the parent is
  // null.
  return qt::ChooseFile(window_.get(), title, start_folder, filters);
}

void QtHost::ShowSaveFailure(std::u16string_view title, std::u16string_view message) {
  qt::ShowWarning(window_.get(), title, message);
}

bool QtHost::AskToRetry(std::u16string_view title, std::u16string_view message,
                        std::u16string_view retry, std::u16string_view cancel) {
  return qt::AskToRetry(window_.get(), title, message, retry, cancel);
}

void QtHost::StartSaveRetryTimer(int milliseconds) {
  if (!save_retry_timer_) {
    save_retry_timer_ = std::make_unique<QTimer>();
    save_retry_timer_->setSingleShot(true);
    QObject::connect(save_retry_timer_.get(), &QTimer::timeout, [] { SaveRetryDue(); });
  }
  // Starting a running timer begins its wait anew: 1000 ms asked for at 0 and again at 400 fires
  // once, at 1400.
  save_retry_timer_->start(milliseconds);
}

void QtHost::StartSizeReportTimer(int milliseconds) {
  if (window_) window_->StartSizeReport(milliseconds);
}

void QtHost::StopSizeReportTimer() {
  if (window_) window_->StopSizeReport();
}

// The window ignores this once it has painted for the first time.
void QtHost::StartFirstPaintTimer(int milliseconds) {
  if (window_) window_->StartFirstPaintTimer(milliseconds);
}

// May be called repeatedly: the destructor calls it again after RunEventLoop has. The window owns
// the widgets, so resetting it deletes them.
void QtHost::DestroyWindow() {
  widgets_.clear();
  window_.reset();
}

QWidget* QtHost::Widget(UnitId unit) const {
  auto found = widgets_.find(unit);
  return found == widgets_.end() ? nullptr : found->second;
}

// Compares pointers without reading the object, so a QObject not built from the layout can be
// asked about too.
UnitId QtHost::UnitOf(const QObject* widget) const {
  for (const auto& [unit, built] : widgets_) {
    if (built == widget) return unit;
  }
  return 0;
}

QtHost& TheQtHost() {
  // A call into the backend before its main made the host, or after the host
  // went: said plainly, not a crash somewhere in the window code.
  if (current_host == nullptr) {
    std::fputs("tavrelle: the Qt backend was called while no Qt host exists\n", stderr);
    std::abort();
  }
  return *current_host;
}

}  // namespace runtime::qt

namespace runtime {

WindowHost& Host() { return qt::TheQtHost(); }

bool BackendQuietForTesting() {
  // Checked first because TheQtHost() aborts without a host. No host or no window counts as quiet,
  // as nothing can be pending.
  if (qt::current_host == nullptr) return true;
  const qt::QtMainWindow* window = qt::TheQtHost().Window();
  return window == nullptr || window->Quiet();
}

}  // namespace runtime
