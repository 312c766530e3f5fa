// An edit box that hands back exactly the bytes it was given until the user
// edits it, even bytes that are not valid in the code page: a caption stored
// by the Windows build survives a load and a save here unchanged.
#pragma once

#include <QLineEdit>
#include <string>

namespace runtime::qt {

class RawLineEdit final : public QLineEdit {
  Q_OBJECT
 public:
  explicit RawLineEdit(QWidget* parent);
  void SetBytes(std::string bytes);
  std::string Bytes() const;

 private:
  std::string bytes_;
  bool edited_ = false;
};

}  // namespace runtime::qt
