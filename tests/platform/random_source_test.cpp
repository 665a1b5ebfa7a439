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

std::uint64_t SystemClockNanoseconds() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count());
}

// The default source starts where every source starts, and its reseed reads
// the system clock in nanoseconds: the draw after it is the draw of a source
// reseeded at one of the readings taken around it. Searched over at most a
// millisecond of readings; a reseed that took longer is tried again.
TEST(RandomSourceTest, TheDefaultSourceIsReproducibleUntilItReseedsFromTheSystemClock) {
  RandomSource frozen(FrozenClock);
  const double first = frozen.NextRandom();
  std::uint64_t before = 0;
  std::uint64_t after = 0;
  double drawn = 0;
  for (int attempt = 0; attempt < 100 && (after == 0 || after - before > 1'000'000); ++attempt) {
    RandomSource source;
    ASSERT_EQ(source.NextRandom(), first) << "the start does not depend on the clock";
    before = SystemClockNanoseconds();
    source.ReseedFromClock();
    after = SystemClockNanoseconds();
    drawn = source.NextRandom();
  }
  ASSERT_LE(after - before, 1'000'000u) << "no reseed took under a millisecond";
  bool found = false;
  for (std::uint64_t reading = before; reading <= after && !found; ++reading) {
    RandomSource at([reading] { return reading; });
    at.NextRandom();
    at.ReseedFromClock();
    found = at.NextRandom() == drawn;
  }
  EXPECT_TRUE(found) << "no reading of the system clock from " << before << " to " << after
                     << " ns gives the draw after the default source's reseed";
}

}  // namespace
}  // namespace kadrimo
