#include "app/close_on_signal.h"

#include <QSocketNotifier>
#include <QWidget>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#endif

namespace kadrimo {

#if defined(Q_OS_UNIX)
namespace {

int signal_pipe[2] = {-1, -1};  // read end, write end

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signal_pipe[1], &byte, 1);
}

}  // namespace

CloseOnSignal::CloseOnSignal(QWidget& window) : window_(window) {
  if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignal::CloseWindow);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
}

CloseOnSignal::~CloseOnSignal() {
  if (notifier_ == nullptr) return;
  std::signal(SIGTERM, SIG_DFL);
  close(signal_pipe[0]);
  close(signal_pipe[1]);
  signal_pipe[0] = signal_pipe[1] = -1;
}

void CloseOnSignal::CloseWindow() {
  char bytes[16];
  while (read(signal_pipe[0], bytes, sizeof bytes) > 0) {
  }
  window_.close();
}

#else

CloseOnSignal::CloseOnSignal(QWidget& window) : window_(window) {}
CloseOnSignal::~CloseOnSignal() = default;
void CloseOnSignal::CloseWindow() { window_.close(); }

#endif

}  // namespace kadrimo
