#include "app/standard_streams.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace kadrimo {
namespace {

#if defined(_WIN32)

// In the child: closes `closed`, settles the streams, and ends with 0 only
// where a warning written to each stream, closed or not, and a write into a
// pipe nobody reads fail or succeed without ending the process (Windows has
// no SIGPIPE, and a GUI program often has no streams at all).
[[noreturn]] void SettleWithClosed(const std::vector<int>& closed) {
  for (const int fd : closed) _close(fd);
  SettleStandardStreams();
  std::fputs("a warning\n", stdout);
  std::fputs("a warning\n", stderr);
  std::fflush(nullptr);
  int ends[2];
  bool right = _pipe(ends, 256, _O_BINARY) == 0;
  _close(ends[0]);
  const char byte = 0;
  right = right && _write(ends[1], &byte, 1) == -1;
  std::_Exit(right ? 0 : 1);
}

#else

bool IsDevNull(int fd) {
  struct stat file {};
  struct stat null {};
  return fstat(fd, &file) == 0 && stat("/dev/null", &null) == 0 && S_ISCHR(file.st_mode) &&
         file.st_rdev == null.st_rdev;
}

// In the child: closes `closed`, settles the streams, and ends with 0 only
// where each closed stream is /dev/null, every open one is kept, the next
// pipe lies beyond the three, and writing into a pipe nobody reads fails
// with EPIPE instead of ending the process.
[[noreturn]] void SettleWithClosed(const std::vector<int>& closed) {
  const int marker = open("/", O_RDONLY);  // tells a kept stream from /dev/null
  for (int fd = 0; fd <= 2; ++fd) dup2(marker, fd);
  close(marker);
  for (const int fd : closed) close(fd);
  SettleStandardStreams();
  bool right = true;
  for (int fd = 0; fd <= 2; ++fd) {
    const bool was_closed = std::find(closed.begin(), closed.end(), fd) != closed.end();
    right = right && (IsDevNull(fd) == was_closed) && fcntl(fd, F_GETFD) != -1;
  }
  int ends[2];
  right = right && pipe(ends) == 0 && ends[0] > 2 && ends[1] > 2;
  close(ends[0]);
  const char byte = 0;
  right = right && write(ends[1], &byte, 1) == -1 && errno == EPIPE;
  std::_Exit(right ? 0 : 1);
}

#endif

class StandardStreamsDeathTest : public ::testing::TestWithParam<std::vector<int>> {
 protected:
  StandardStreamsDeathTest() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

#if defined(_WIN32)
TEST_P(StandardStreamsDeathTest, OnWindowsAWarningToAClosedStreamOrAPipeNobodyReadsEndsNothing) {
  EXPECT_EXIT(SettleWithClosed(GetParam()), ::testing::ExitedWithCode(0), "");
}
#else
TEST_P(StandardStreamsDeathTest, EachClosedStreamIsDevNullAndAPipeNobodyReadsEndsNothing) {
  EXPECT_EXIT(SettleWithClosed(GetParam()), ::testing::ExitedWithCode(0), "");
}
#endif

// Every combination of closed streams, and none.
INSTANTIATE_TEST_SUITE_P(Closed, StandardStreamsDeathTest,
                         ::testing::Values(std::vector<int>{}, std::vector<int>{0},
                                           std::vector<int>{1}, std::vector<int>{2},
                                           std::vector<int>{0, 1}, std::vector<int>{0, 2},
                                           std::vector<int>{1, 2}, std::vector<int>{0, 1, 2}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                           std::string name = "Closed";
                           for (const int fd : info.param) name += std::to_string(fd);
                           return info.param.empty() ? std::string("NoneClosed") : name;
                         });

}  // namespace
}  // namespace kadrimo
