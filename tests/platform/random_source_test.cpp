#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace kadrimo {
namespace {

std::uint64_t FrozenClock() { return 1'700'000'000'000'000'000ULL; }

TEST(RandomSourceTest, DrawsFractionsFromZeroUpToButNotIncludingOne) {
  RandomSource random(FrozenClock);
  for (int i = 0; i < 100'000; ++i) {
    double f = random.NextRandom();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
  }
}

TEST(RandomSourceTest, ReseedAtAnUnchangedClockReadingNeverBringsBackEarlierDraws) {
  RandomSource random(FrozenClock);
  std::set<double> seen;
  for (int i = 0; i < 50'000; ++i) {
    random.ReseedFromClock();
    ASSERT_TRUE(seen.insert(random.NextRandom()).second) << "draw repeated after reseed " << i;
  }
}

TEST(RandomSourceTest, DifferentClockReadingsGiveDifferentDrawsAndEqualOnesTheSame) {
  std::uint64_t reading = 1;
  RandomSource a([&] { return reading; });
  RandomSource b([&] { return reading; });
  RandomSource c([] { return std::uint64_t{2}; });
  a.ReseedFromClock();
  b.ReseedFromClock();
  c.ReseedFromClock();
  double from_a = a.NextRandom();
  EXPECT_EQ(from_a, b.NextRandom());
  EXPECT_NE(from_a, c.NextRandom());
}

// Only a reseed reads the clock, so until its first one a source draws the
// same fractions whatever its clock: the game's source, made without a
// clock of its own and so reading the system clock, starts as every other.
TEST(RandomSourceTest, ASourceWithTheSystemClockDrawsTheFixedStartUntilItsFirstReseed) {
  RandomSource frozen(FrozenClock);
  RandomSource with_the_system_clock;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(with_the_system_clock.NextRandom(), frozen.NextRandom()) << "draw " << i;
  }
}

}  // namespace
}  // namespace kadrimo
