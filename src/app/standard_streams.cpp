#include "app/standard_streams.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace kadrimo {

#if defined(__unix__) || defined(__APPLE__)

// The lowest free descriptor is the one open() gives: filled in order from
// 0, each closed one gets /dev/null. Where /dev/null cannot be opened (a
// bare chroot) the stream stays closed.
void SettleStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", O_RDWR);
    if (opened != fd && opened >= 0) close(opened);
  }
  signal(SIGPIPE, SIG_IGN);
}

#else

void SettleStandardStreams() {}

#endif

}  // namespace kadrimo
