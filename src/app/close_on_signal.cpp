#include "app/close_on_signal.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/termination_latch.h"

namespace kadrimo {
namespace {

#if defined(Q_OS_UNIX)
constexpr bool kCanSignal = true;
#else
constexpr bool kCanSignal = false;
#endif

}  // namespace

CloseOnSignal::CloseOnSignal(QWidget& window) : window_(window) {
  CatchTermination();  // makes the pipe if there was no descriptor for it at first
  const int fd = TerminationFd();
  if (fd >= 0) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &CloseOnSignal::CloseWindow);
  } else if (kCanSignal) {
    std::fputs("kadrimo: no pipe for SIGTERM; looking for it every 0.2 s instead\n", stderr);
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] {
      if (TerminationRequested()) CloseWindow();
    });
    poll->start(200);
  }
  // Until the loop runs, a signal still ends the program at once.
  QTimer::singleShot(0, this, &HandTerminationToTheEventLoop);
}

void CloseOnSignal::CloseWindow() {
  DrainTermination();
  window_.close();
}

}  // namespace kadrimo
