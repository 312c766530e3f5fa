// Bytes written into an edit box of the real Qt window read back unchanged,
// whatever they are; showing them and the conversions at the backend's edge
// never crash.
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/settings_code_page.h"
#include "runtime/core/text/code_page.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/qt/qt_host.h"
#include "ui/main_window_layout.h"
#include "ui/units.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication application(*argc, *argv);
  // Kept for the process's life: the fuzzer ends without tearing Qt down.
  new runtime::qt::QtHost();
  runtime::RegisterLayout(ui::MainWindowLayout());
  runtime::LoadWindow(ui::kMainWindowId);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // A text ends at its first zero byte, as the run time's texts do.
  bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
  runtime::WriteProperty(ui::kMainWindowId, ui::kEditBox1Title, runtime::kPropertyText, -1,
                         runtime::TextValue(bytes.c_str()));
  runtime::OwnedText read =
      runtime::ReadProperty(ui::kMainWindowId, ui::kEditBox1Title, runtime::kPropertyText, -1).text;
  if (read == nullptr || bytes != read) std::abort();
  runtime::ReleaseValue(read);
  // Decoding for display, and storing what decoding gave, never crash; a
  // valid text stored in its own code page reads back as the same text.
  const std::u16string shown =
      runtime::DecodeStored(bytes, runtime::TheRunTime().settings.FileEvidence());
  // What is stored reads back as typed, behind the byte order mark where
  // the store asks for one.
  const runtime::TypedForm stored =
      runtime::EncodeForStore(shown, runtime::TheRunTime().settings.FileEvidence());
  runtime::CodePageEvidence reading = runtime::TheRunTime().settings.FileEvidence();
  reading.utf8_bom = reading.utf8_bom || stored.needs_utf8_mark;
  if (runtime::DecodeStored(stored.bytes, reading) != shown &&
      shown.find(u'\uFFFD') == std::u16string::npos) {
    std::abort();
  }
  if (auto wide = runtime::GbkToUtf16(bytes)) (void)runtime::Utf16ToCodePage(*wide);
  if (auto wide = runtime::CodePageToUtf16(bytes)) {
    if (runtime::Utf16ToCodePage(*wide) != bytes) std::abort();
  }
  return 0;
}
