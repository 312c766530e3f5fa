// Bytes written into an edit box read back unchanged, whatever they are, and
// the conversions at the backend's edge never crash.
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/code_page.h"
#include "runtime/qt/qt_raw_line_edit.h"
#include "runtime/qt/qt_text.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // A text ends at its first zero byte, as the run time's texts do.
  bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
  static runtime::qt::RawLineEdit* box = new runtime::qt::RawLineEdit(nullptr);
  box->SetBytes(bytes);
  if (box->Bytes() != bytes) std::abort();
  (void)runtime::qt::DecodeForDisplay(bytes);
  if (auto wide = runtime::GbkToUtf16(bytes)) (void)runtime::Utf16ToCodePage(*wide);
  if (auto wide = runtime::CodePageToUtf16(bytes)) {
    if (runtime::Utf16ToCodePage(*wide) != bytes) std::abort();
  }
  return 0;
}
