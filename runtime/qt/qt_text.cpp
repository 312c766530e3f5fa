/*
 * UTF-8 is tried before GBK because much valid UTF-8 also passes as GBK; bytes valid in neither
 * are still shown, with replacement characters.
 */
#include "runtime/qt/qt_text.h"

#include "runtime/core/text/code_page.h"

namespace runtime::qt {

QString DecodeForDisplay(std::string_view bytes) {
  if (IsValidUtf8(bytes)) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
  if (const auto wide = GbkToUtf16(bytes)) {
    return QString::fromUtf16(wide->data(), static_cast<qsizetype>(wide->size()));
  }
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace runtime::qt
