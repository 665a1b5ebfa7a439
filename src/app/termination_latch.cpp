/*
 * Turns SIGTERM into an immediate exit or, after the handover, into a flag and a pipe byte that
 * can wake an event loop. Handler and ordinary code share four atomics. OnTerm sets the flag
 * before it looks for the pipe, and OpenPipe publishes the pipe before it looks at the flag, so a
 * signal between these steps still leaves a byte.
 */
#include "app/termination_latch.h"

#include <atomic>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace kadrimo {
namespace {

std::atomic<bool> requested{false};
std::atomic<bool> loop_takes_it{false};
std::atomic<int> read_end{-1};
std::atomic<int> write_end{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

}  // namespace

#if defined(__unix__) || defined(__APPLE__)
namespace {

void OnTerm(int) {
  if (!loop_takes_it.load()) _exit(0);  // async-signal-safe, unlike exit
  // The write may change errno under the code the signal interrupted.
  const int saved = errno;
  requested.store(true);
  const int fd = write_end.load();
  const char byte = 1;
  if (fd >= 0) [[maybe_unused]]
    const ssize_t written = write(fd, &byte, 1);
  errno = saved;
}

bool OpenPipe() {
  int ends[2];
  if (pipe(ends) != 0) return false;
  for (const int fd : ends) {
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    // A full pipe cannot stall the handler, and reading an empty one fails instead of waiting.
    fcntl(fd, F_SETFL, O_NONBLOCK);
  }
  read_end.store(ends[0]);
  write_end.store(ends[1]);
  // A signal that came before the pipe was there still wakes its reader.
  if (requested.load()) OnTerm(SIGTERM);
  return true;
}

}  // namespace

void CatchTermination() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_handler = OnTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    // A launcher may hand the program SIGTERM blocked; it would never come.
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &term, nullptr);
    return true;
  }();
  (void)installed;
  if (read_end.load() < 0) OpenPipe();
}

void DrainTermination() {
  char bytes[64];
  const int fd = read_end.load();
  if (fd < 0) return;
  // With 70 bytes waiting, the reads give 64, then 6, then -1, which ends the loop.
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

#else

void CatchTermination() {}
void DrainTermination() {}

#endif

int TerminationFd() { return read_end.load(); }

// Stays true once set: draining the pipe does not clear it.
bool TerminationRequested() { return requested.load(); }

void HandTerminationToTheEventLoop() { loop_takes_it.store(true); }

}  // namespace kadrimo
