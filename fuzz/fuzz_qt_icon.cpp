// Any bytes as a window icon: no crash, and bounded time and memory.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "runtime/qt/qt_icon.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication application(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QIcon icon = runtime::qt::IconFromBytes(data, size);
  // Render what was decoded, as the window manager would ask for it.
  if (!icon.isNull()) (void)icon.pixmap(32);
  return 0;
}
