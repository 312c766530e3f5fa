#include "runtime/qt/termination_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <csignal>

namespace runtime::qt {
namespace {

// A signal handler may do next to nothing: it writes a byte that the event
// loop reads.
int signal_writer = -1;

constexpr std::array kTerminationSignals = {SIGTERM, SIGHUP, SIGINT};

void NoteSignal(int) {
  // The defaults come back with the first: a second signal, of any of the
  // three, ends the process.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (const int signal : kTerminationSignals) sigaction(signal, &default_action, nullptr);
  const char byte = 1;
  // Nothing to do if it cannot be written: the pipe is full of the same word.
  [[maybe_unused]] const ssize_t written = write(signal_writer, &byte, 1);
}

}  // namespace

void EndEventLoopOnTerminationSignals() {
  std::array<int, 2> ends{};
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends.data()) != 0) return;
  signal_writer = ends[0];
  auto* notifier =
      new QSocketNotifier(ends[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [reader = ends[1]] {
    char byte = 0;
    while (read(reader, &byte, 1) > 0) {
    }
    QCoreApplication::quit();
  });
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kTerminationSignals) sigaction(signal, &action, nullptr);
}

}  // namespace runtime::qt
