#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <vector>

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

// The default source starts where every source starts and takes its seed
// from the system clock: two of them reseeded at different readings of that
// clock part ways.
TEST(RandomSourceTest, TheDefaultSourceIsReproducibleUntilItReseedsFromTheSystemClock) {
  RandomSource a;
  RandomSource b;
  RandomSource frozen(FrozenClock);
  const double first = a.NextRandom();
  EXPECT_EQ(first, b.NextRandom());
  EXPECT_EQ(first, frozen.NextRandom()) << "the start does not depend on the clock";
  a.ReseedFromClock();
  const auto then = std::chrono::system_clock::now();
  while (std::chrono::system_clock::now() == then) {
  }
  b.ReseedFromClock();
  EXPECT_NE(a.NextRandom(), b.NextRandom()) << "reseeds at two clock readings drew alike";
}

}  // namespace
}  // namespace kadrimo
