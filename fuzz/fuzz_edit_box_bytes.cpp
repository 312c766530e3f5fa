// Bytes written into an edit box of the real Qt window read back unchanged,
// whatever they are; showing them and the conversions at the backend's edge
// never crash; and the text they show, typed and saved into a settings file,
// reads back as typed, while the file's other values keep their meaning.
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/main_window.h"
#include "runtime/core/run_time/run_time.h"
#include "runtime/core/settings/profile_format.h"
#include "runtime/core/settings/stored_value.h"
#include "runtime/core/text/stored_text.h"
#include "runtime/qt/qt_host.h"
#include "runtime/support/code_page.h"
#include "ui/units.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication application(*argc, *argv);
  // Kept for the process's life: the fuzzer ends without tearing Qt down.
  new runtime::qt::QtHost();
  runtime::RegisterLayout(app::MainWindow());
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
  // What the box shows, typed and saved beside a GBK value, reads back as
  // typed; the GBK value still reads as it did.
  const std::u16string shown = runtime::Decode(bytes, runtime::ReadingOfText(bytes.c_str()));
  if (shown.find(u'\uFFFD') == std::u16string::npos &&
      shown.find_first_of(u"\r\n") == std::u16string::npos) {
    const runtime::HeldText typed = runtime::HoldTyped(shown);
    runtime::ProfileDocument document("[Start]\r\nICO=\xD6\xD0\xCE\xC4\r\n");
    runtime::WriteMeaning(document, "Start", "Name", typed.bytes, typed.reading);
    runtime::ProfileDocument saved(document.TakeBytes());
    const auto read_back = [&](const char* key) {
      const runtime::ProfileDocument::Item item =
          saved.Find("Start", key).value_or(runtime::ProfileDocument::Item{});
      return runtime::Decode(item.value, saved.ReadingOf(item));
    };
    if (read_back("Name") != shown || read_back("ICO") != u"中文") std::abort();
  }
  if (auto wide = runtime::GbkToUtf16(bytes)) (void)runtime::Utf16ToCodePage(*wide);
  if (auto wide = runtime::CodePageToUtf16(bytes)) {
    if (runtime::Utf16ToCodePage(*wide) != bytes) std::abort();
  }
  return 0;
}
