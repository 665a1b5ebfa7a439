/*
 * Generates fractions from four 64-bit words of state that each draw advances. A single seed is
 * spread over those words, at construction from a constant and on reseeding from the next draw
 * mixed with a clock reading. The clock is not read until the first reseed.
 */
#include "platform/random_source.h"

#include <chrono>
#include <utility>

namespace kadrimo {
namespace {

// Fixed start so that a source is reproducible until its first reseed.
constexpr std::uint64_t kInitialSeed = 0x6B616472696D6F31;  // "kadrimo1"

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::array<std::uint64_t, 4> Expand(std::uint64_t seed) {
  std::array<std::uint64_t, 4> words{};
  // Each call advances seed, so the words differ. They cannot all be zero, a state Next64 would
  // never leave.
  for (auto& w : words) w = SplitMix64(seed);
  return words;
}

std::uint64_t SystemClockReading() {
  auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count());
}

}  // namespace

RandomSource::RandomSource() : RandomSource(SystemClockReading) {}

RandomSource::RandomSource(Clock clock) : clock_(std::move(clock)), state_(Expand(kInitialSeed)) {}

std::uint64_t RandomSource::Next64() {
  // Taken before the state moves on; the order of the updates below matters, as later ones use
  // words already changed.
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

// Dropping 11 bits leaves 53, which a double holds exactly, so the largest result is 1 - 2^-53 and
// never rounds up to 1.
double RandomSource::NextRandom() { return static_cast<double>(Next64() >> 11) * 0x1.0p-53; }

void RandomSource::ReseedFromClock() {
  std::uint64_t mix = clock_();
  std::uint64_t seed = Next64() ^ SplitMix64(mix);
  state_ = Expand(seed);
}

}  // namespace kadrimo
