// Qt's text as the run time's UTF-16, without a copy: both are UTF-16 units.
#pragma once

#include <QStringView>
#include <string_view>

namespace runtime::qt {

inline std::u16string_view Utf16View(QStringView text) {
  return {text.utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace runtime::qt
