// Where the end-to-end scripts click: one line for each control of the main
// window's layout, its name as a screen reader says it (a label's caption
// for a label), then its centre in client coordinates at 96 DPI. The
// scripts read the layout the program is built from, so a control that
// moves is still clicked where it is.
#include <cstdio>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "runtime/support/code_page.h"
#include "runtime/support/unicode.h"

int main() {
  for (const runtime::UnitRecord& record : app::MainWindow().units) {
    // The window is no control, and the dialog's record is never drawn.
    if (record.unit_class == runtime::UnitClass::kWindow ||
        record.unit_class == runtime::UnitClass::kCommonDialog) {
      continue;
    }
    const char* name = record.accessible_name != nullptr ? record.accessible_name : record.caption;
    const std::optional<std::u16string> wide = runtime::GbkToUtf16(name != nullptr ? name : "");
    if (!wide || wide->empty()) {
      std::fprintf(stderr, "unit %08x has no name to click it by\n", record.unit);
      return 1;
    }
    std::printf("%s %d %d\n", runtime::Utf16ToUtf8Lenient(*wide).c_str(),
                record.rect.left + record.rect.width / 2, record.rect.top + record.rect.height / 2);
  }
  return 0;
}
