#include "app/termination_latch.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdlib>

namespace kadrimo {
namespace {

// Each case runs in a child: the handler, once there, stays for the process.
class TerminationLatchDeathTest : public ::testing::Test {
 protected:
  // The threadsafe style runs the test binary anew for the child instead of going on from a plain
  // fork.
  TerminationLatchDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

#if defined(_WIN32)

// No signal reaches a GUI program on Windows (taskkill sends the window
// WM_CLOSE): nothing for the event loop to watch, nothing ever requested.
TEST_F(TerminationLatchDeathTest, OnWindowsGivesNoDescriptorAndNeverReportsARequest) {
  EXPECT_EXIT(
      {
        CatchTermination();
        HandTerminationToTheEventLoop();
        CatchTermination();
        DrainTermination();
        std::exit(TerminationFd() == -1 && !TerminationRequested() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

#else

// The zero timeout makes this a look at the present state, without waiting. A negative descriptor,
// meaning no pipe, counts as not readable.
bool Readable(int fd) {
  pollfd wait{fd, POLLIN, 0};
  return fd >= 0 && poll(&wait, 1, 0) == 1;
}

// A start that waits on something that never answers ends at once; so
// does one that waits on nothing.
TEST_F(TerminationLatchDeathTest, SigtermBeforeTheEventLoopTakesItEndsTheProcessAtOnceWithZero) {
  EXPECT_EXIT(
      {
        CatchTermination();
        raise(SIGTERM);
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(TerminationLatchDeathTest, OnceTheLoopTakesItSigtermOnlyMarksTheRequestAndWakesThePipe) {
  EXPECT_EXIT(
      {
        CatchTermination();
        HandTerminationToTheEventLoop();
        const bool quiet = !TerminationRequested() && !Readable(TerminationFd());
        raise(SIGTERM);
        const bool woken = TerminationRequested() && Readable(TerminationFd());
        DrainTermination();
        const bool drained = !Readable(TerminationFd());
        for (int i = 0; i < 200000; ++i) raise(SIGTERM);  // more than the pipe holds
        std::exit(quiet && woken && drained && Readable(TerminationFd()) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

void SignalBeforeAPipe() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  const rlimit none_free{static_cast<rlim_t>(dup(0)), limit.rlim_max};  // lowest free fd
  setrlimit(RLIMIT_NOFILE, &none_free);
  CatchTermination();
  HandTerminationToTheEventLoop();
  const bool no_pipe = TerminationFd() < 0;
  raise(SIGTERM);
  setrlimit(RLIMIT_NOFILE, &limit);
  CatchTermination();
  std::exit(no_pipe && TerminationRequested() && Readable(TerminationFd()) ? 0 : 1);
}

TEST_F(TerminationLatchDeathTest, ASignalBeforeThereIsAPipeWakesThePipeMadeLater) {
  EXPECT_EXIT(SignalBeforeAPipe(), ::testing::ExitedWithCode(0), "");
}

// Blocked, the signal would never come, and the start could not be ended.
TEST_F(TerminationLatchDeathTest, ASigtermBlockedByTheLauncherStillEndsTheStart) {
  EXPECT_EXIT(
      {
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(SIG_BLOCK, &term, nullptr);
        CatchTermination();
        raise(SIGTERM);
        std::exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

#endif

}  // namespace
}  // namespace kadrimo
