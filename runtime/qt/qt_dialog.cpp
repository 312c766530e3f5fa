#include "runtime/qt/qt_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "runtime/qt/qt_text.h"

namespace runtime::qt {

std::string ChooseFile(QWidget* parent, const std::string& current, const std::string& filter) {
  const QString pattern = DecodeForDisplay(filter.empty() ? "*.ico" : filter);
  const QString filters = QStringLiteral("图标文件 (%1);;所有文件 (*)").arg(pattern);
  // Open where the current choice lies, when there is one.
  QString folder;
  const QFileInfo chosen(QFile::decodeName(current.c_str()));
  if (chosen.isAbsolute() && chosen.dir().exists()) folder = chosen.absolutePath();
  const QString file =
      QFileDialog::getOpenFileName(parent, QStringLiteral("选择图标文件"), folder, filters);
  if (file.isEmpty()) return "*.ico";
  return QFile::encodeName(file).toStdString();
}

}  // namespace runtime::qt
