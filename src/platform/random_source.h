#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace kadrimo {

// Pseudo-random fractions (xoshiro256**), reseeded from a clock.
class RandomSource {
 public:
  using Clock = std::function<std::uint64_t()>;  // one reading of a clock

  RandomSource();                      // reads the system clock
  explicit RandomSource(Clock clock);  // tests pass their own

  double NextRandom();  // 0 <= f < 1, from 53 random bits

  // Mixes a clock reading into the current state. A reseed at an unchanged
  // reading still moves the generator on, so draws never repeat because the
  // clock is coarse.
  void ReseedFromClock();

 private:
  std::uint64_t Next64();

  Clock clock_;
  std::array<std::uint64_t, 4> state_;
};

}  // namespace kadrimo
