#include "platform/address_space.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/mman.h>
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace kadrimo {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

struct FitCase {
  const char* name;
  // Empty means that there is no limit, which is not the same as 0, where nothing is left.
  std::optional<std::uint64_t> left;
  std::uint64_t bytes_each;
  std::uint64_t reserve;
  std::uint64_t expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class CharactersThatFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CharactersThatFitTest, CountsWhatFitsBesideTheReserve) {
  const FitCase& c = GetParam();
  EXPECT_EQ(CharactersThatFit(c.left, c.bytes_each, c.reserve), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharactersThatFitTest,
    ::testing::Values(FitCase{"NoLimitFitsAll", std::nullopt, 64, 48 * kMiB,
                              std::numeric_limits<std::uint64_t>::max()},
                      FitCase{"RoomBeyondTheReserve", 112 * kMiB, 64, 48 * kMiB, kMiB},
                      FitCase{"RoundsDown", 48 * kMiB + 127, 64, 48 * kMiB, 1},
                      FitCase{"NothingAtTheReserve", 48 * kMiB, 64, 48 * kMiB, 0},
                      FitCase{"NothingBelowTheReserve", 10 * kMiB, 64, 48 * kMiB, 0},
                      FitCase{"NothingWhenAllIsMapped", 0, 64, 0, 0}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

#if defined(_WIN32)

// Windows sets no address-space limit on a process (a 64-bit one has
// 128 TiB to reserve), so no paste is ever refused for room there.
TEST(AddressSpaceLeftTest, IsNoneOnWindows) { EXPECT_EQ(AddressSpaceLeft(), std::nullopt); }

// The limit the process runs under, made from the hard one; in a child,
// since it would bind the rest of the run.
// Not in a sanitizer build: its shadow memory admits no address-space limit.
#elif !defined(__SANITIZE_ADDRESS__)
TEST(AddressSpaceLeftDeathTest, IsTheLimitLessWhatTheProcessMaps) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        const bool none_read = limit.rlim_max != RLIM_INFINITY ||
                               (setrlimit(RLIMIT_AS, &limit) == 0 && !AddressSpaceLeft());
        limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t{1} << 40);
        setrlimit(RLIMIT_AS, &limit);
        const std::optional<std::uint64_t> before = AddressSpaceLeft();
        const std::uint64_t more = 32 * kMiB;
        const bool mapped =
            mmap(nullptr, more, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED;
        const std::optional<std::uint64_t> after = AddressSpaceLeft();
        const bool less = before && after && *before < limit.rlim_cur && *before - *after >= more &&
                          *before - *after < more + kMiB;
        std::exit(none_read && mapped && less ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace kadrimo
