#include "runtime/qt/qt_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <QTreeView>

#include "runtime/window_host.h"

namespace runtime::qt {
namespace {

// Qt's own texts (Look in, File name, Open, ...) in the user's language,
// loaded when the dialog is first needed rather than at every start.
void LoadToolkitTranslations() {
  static const bool loaded = [] {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      delete translator;
      return false;
    }
    return QCoreApplication::installTranslator(translator);
  }();
  (void)loaded;
}

QString Filters(std::span<const FileTypeFilter> filters) {
  QStringList entries;
  for (const FileTypeFilter& filter : filters) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << QString::fromStdString(pattern);
    entries << QStringLiteral("%1 (%2)").arg(QString::fromStdString(filter.label),
                                             patterns.join(QLatin1Char(' ')));
  }
  return entries.join(QStringLiteral(";;"));
}

// Qt's own dialog shows file sizes and dates in columns that start too
// narrow for them; they are made to fit, and the name takes the rest.
void FitColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (view == nullptr) return;  // the platform's own dialog
  QHeaderView* header = view->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column) {
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

}  // namespace

std::optional<std::u16string> ChooseFile(QWidget* parent, std::u16string_view title,
                                         std::u16string_view start_folder,
                                         std::span<const FileTypeFilter> filters) {
  LoadToolkitTranslations();
  QFileDialog dialog(
      parent, QString::fromUtf16(title.data(), static_cast<qsizetype>(title.size())),
      QString::fromUtf16(start_folder.data(), static_cast<qsizetype>(start_folder.size())),
      Filters(filters));
  dialog.setObjectName(QStringLiteral("openIconDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.resize(dialog.sizeHint().expandedTo(QSize(720, 440)));
  FitColumns(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdU16String();
}

}  // namespace runtime::qt
