// Start-up of the Linux program: the toolkit first, then the program.
#include <QApplication>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "runtime/program_entry.h"
#include "runtime/qt/qt_host.h"
#include "runtime/qt/termination_signals.h"

#ifdef TAVRELLE_BENCH_FIRST_PAINT
#include "runtime/qt/first_paint_exit.h"
#endif

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Tavrelle sets its own caption and icon, which only X11 lets a client do;
// under Wayland it runs through XWayland unless the user asks otherwise.
bool ChooseDisplay() {
  if (IsSet("QT_QPA_PLATFORM")) return true;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (IsSet("DISPLAY")) return true;
  if (IsSet("WAYLAND_DISPLAY")) {
    std::fputs(
        "tavrelle: needs an X11 display, and DISPLAY is not set: enable XWayland in your "
        "desktop, or run under a virtual one with: xvfb-run -a tavrelle\n",
        stderr);
  } else {
    std::fputs(
        "tavrelle: no display found (DISPLAY is not set); to run without a screen use: "
        "xvfb-run -a tavrelle\n",
        stderr);
  }
  return false;
}

// While the toolkit starts, a display it cannot open ends the program with
// one line that says what to do, not with the toolkit's abort.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr,
                 "tavrelle: cannot open the display \"%s\"; start Tavrelle on a running desktop, "
                 "or under a virtual one with: xvfb-run -a tavrelle\n",
                 std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "");
    std::_Exit(1);
  }
  // The platform plugin's own complaints lead to the line above.
  if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) return;
  std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

// Qt's application object and the backend that builds the window on it. The
// end of the event loop is the end of both, in order: the window, then the
// application, while the process is still whole; the program's exit that
// follows runs no Qt code.
class QtSession {
 public:
  QtSession(int& argument_count, char** arguments)
      : application_(std::make_unique<QApplication>(argument_count, arguments)) {
    host_.SetAfterEventLoop([this] { application_.reset(); });
  }

 private:
  std::unique_ptr<QApplication> application_;
  runtime::qt::QtHost host_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!ChooseDisplay()) return 1;
#ifdef __GLIBC__
  // A text of megabytes goes back to the system when it is freed. glibc
  // would raise this threshold after the first such block and keep later
  // ones in its heap, where they stay counted after the handler is done.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // Decoding is bounded twice: icon headers are checked first, and Qt's own
  // allocation limit stops anything larger that slips through.
  QImageReader::setAllocationLimit(64);
  // Qt keeps a reference to the count for the application's lifetime.
  static int argument_count = argc;
  const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
  static QtSession session(argument_count, argv);
  qInstallMessageHandler(previous);
  QApplication::setApplicationName(QStringLiteral("Tavrelle"));
  QApplication::setDesktopFileName(QStringLiteral("org.tavrelle.Tavrelle"));
  runtime::qt::EndEventLoopOnTerminationSignals();
  // The font family is the desktop's (fontconfig finds the Chinese glyphs);
  // the window sizes its controls' text for the layout itself.
#ifdef TAVRELLE_BENCH_FIRST_PAINT
  ExitOnFirstPaint();
#endif
  app::ProgramEntry();
}
