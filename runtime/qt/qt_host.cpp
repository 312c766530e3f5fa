#include "runtime/qt/qt_host.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "runtime/code_page.h"
#include "runtime/event_dispatch.h"
#include "runtime/focus_order.h"
#include "runtime/qt/qt_dialog.h"
#include "runtime/qt/qt_icon.h"
#include "runtime/qt/qt_raw_line_edit.h"
#include "runtime/qt/qt_text.h"

namespace runtime::qt {
namespace {

std::string FromGbk(const char* gbk) { return GbkToCodePage(gbk ? gbk : "").value_or(""); }

}  // namespace

void QtHost::Build(const WindowLayout& layout) {
  widgets_.clear();
  fixed_texts_.clear();
  window_ = std::make_unique<MainWindow>();
  const UnitRecord& window_record = layout.units.front();
  window_unit_ = window_record.unit;
  caption_ = FromGbk(window_record.caption);
  window_->setWindowTitle(DecodeForDisplay(caption_));
  window_->setWindowIcon(DefaultIcon());
  window_->move(window_record.rect.left, window_record.rect.top);

  for (const UnitRecord* control : CreationOrder(layout)) {
    const UnitRecord& record = *control;
    const QRect rect(record.rect.left, record.rect.top, record.rect.width, record.rect.height);
    QWidget* widget = nullptr;
    switch (record.unit_class) {
      case UnitClass::kEditBox: {
        auto* edit = new RawLineEdit(window_.get());
        edit->SetBytes(FromGbk(record.caption));
        widget = edit;
        break;
      }
      case UnitClass::kButton: {
        fixed_texts_[record.unit] = FromGbk(record.caption);
        auto* button = new QPushButton(DecodeForDisplay(fixed_texts_[record.unit]), window_.get());
        button->setAutoDefault(false);
        const UnitId unit = record.unit;
        QObject::connect(button, &QPushButton::clicked,
                         [unit] { RaiseEvent(unit, kEventClicked); });
        widget = button;
        break;
      }
      case UnitClass::kLabel: {
        fixed_texts_[record.unit] = FromGbk(record.caption);
        widget = new QLabel(DecodeForDisplay(fixed_texts_[record.unit]), window_.get());
        break;
      }
      case UnitClass::kCommonDialog:
        dialog_file_names_[record.unit] = FromGbk(record.caption);
        dialog_filters_[record.unit] = FromGbk(record.second_caption);
        continue;  // never drawn
      case UnitClass::kWindow:
        continue;
    }
    widget->setObjectName(QString::number(record.unit, 16));
    if (record.accessible_name != nullptr) {
      widget->setAccessibleName(DecodeForDisplay(FromGbk(record.accessible_name)));
    }
    widget->setGeometry(rect);
    widget->setEnabled(true);
    widget->setVisible((record.flags & kFlagShown) != 0);
    widget->setFocusPolicy((record.flags & kFlagTabStop) != 0 ? Qt::StrongFocus : Qt::NoFocus);
    widgets_[record.unit] = widget;
  }
  // A label names its edit box for screen readers too.
  for (const UnitRecord& record : layout.units) {
    auto* label = qobject_cast<QLabel*>(Widget(record.labelled_by));
    if (label != nullptr) label->setBuddy(Widget(record.unit));
  }
  const std::vector<const UnitRecord*> focus_order = FocusOrder(layout);
  for (std::size_t i = 1; i < focus_order.size(); ++i) {
    QWidget::setTabOrder(widgets_[focus_order[i - 1]->unit], widgets_[focus_order[i]->unit]);
  }
  window_->SetOuter({window_record.rect.width, window_record.rect.height});
  window_->show();
}

OuterSize QtHost::Size() { return window_ ? window_->Outer() : OuterSize{}; }

void QtHost::SetWidth(std::int32_t width) {
  if (window_) window_->SetOuter({width, window_->Outer().height});
}

void QtHost::SetHeight(std::int32_t height) {
  if (window_) window_->SetOuter({window_->Outer().width, height});
}

std::optional<std::string> QtHost::ReadText(UnitId unit, PropertyId) {
  if (unit == window_unit_) return caption_;
  if (auto found = dialog_file_names_.find(unit); found != dialog_file_names_.end()) {
    return found->second;
  }
  if (auto found = fixed_texts_.find(unit); found != fixed_texts_.end()) return found->second;
  if (auto* edit = qobject_cast<RawLineEdit*>(Widget(unit))) return edit->Bytes();
  return std::nullopt;
}

void QtHost::WriteText(UnitId unit, PropertyId, const char* text) {
  std::string bytes = text == nullptr ? "" : text;
  if (unit == window_unit_) {
    caption_ = std::move(bytes);
    if (window_) window_->setWindowTitle(DecodeForDisplay(caption_));
  } else if (auto found = dialog_file_names_.find(unit); found != dialog_file_names_.end()) {
    found->second = std::move(bytes);
  } else if (auto* edit = qobject_cast<RawLineEdit*>(Widget(unit))) {
    edit->SetBytes(std::move(bytes));
  } else if (auto fixed = fixed_texts_.find(unit); fixed != fixed_texts_.end()) {
    fixed->second = std::move(bytes);
    if (auto* button = qobject_cast<QPushButton*>(Widget(unit))) {
      button->setText(DecodeForDisplay(fixed->second));
    } else if (auto* label = qobject_cast<QLabel*>(Widget(unit))) {
      label->setText(DecodeForDisplay(fixed->second));
    }
  }
}

void QtHost::WriteIcon(const unsigned char* bytes, std::size_t count) {
  if (!window_) return;
  QIcon icon = IconFromBytes(bytes, count);
  window_->setWindowIcon(icon.isNull() ? DefaultIcon() : icon);
}

void QtHost::RunEventLoop() {
  // A window that is never painted (started minimised, say) still loads.
  QTimer::singleShot(1000, window_.get(), [] { DeliverPendingEvents(); });
  if (window_ && window_->isVisible()) QApplication::exec();
  // Everything of Qt's goes now, in order, while the process is still whole:
  // the exit that follows runs no Qt code.
  DestroyWindow();
  delete QCoreApplication::instance();
}

void QtHost::DestroyWindow() {
  widgets_.clear();
  window_.reset();
}

void QtHost::OpenDialog(UnitId dialog) {
  auto file_name = dialog_file_names_.find(dialog);
  if (file_name == dialog_file_names_.end()) return;
  file_name->second = ChooseFile(window_.get(), file_name->second, dialog_filters_[dialog]);
}

QWidget* QtHost::Widget(UnitId unit) const {
  auto found = widgets_.find(unit);
  return found == widgets_.end() ? nullptr : found->second;
}

QtHost& TheQtHost() {
  static QtHost host;
  return host;
}

}  // namespace runtime::qt

namespace runtime {

WindowHost& Host() { return qt::TheQtHost(); }

}  // namespace runtime
