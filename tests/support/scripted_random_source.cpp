#include "support/scripted_random_source.h"

#include <stdexcept>
#include <utility>

namespace kadrimo::testing {
namespace {

constexpr std::uint64_t kFrozenReading = 1'700'000'000;

}  // namespace

ScriptedRandomSource::ScriptedRandomSource(std::vector<Digits> passes)
    : RandomSource([this] { return Reading(); }), passes_(std::move(passes)) {
  for (const Digits& pass : passes_) {
    for (std::int16_t digit : pass) {
      if (digit < 0 || digit > 9) throw std::invalid_argument("a scripted digit is not 0 to 9");
    }
  }
}

std::int16_t ScriptedRandomSource::NextDigit() {
  const std::size_t digit = next_++ % (passes_.size() * kCodeLength);
  return passes_[digit / kCodeLength][digit % kCodeLength];
}

// The clock is read before the reseed mixes in the generator's state, so a
// copy taken now reseeds as this source is about to.
std::uint64_t ScriptedRandomSource::Reading() {
  if (trial_) return *trial_;
  ++readings_;
  if (passes_.empty()) return kFrozenReading;
  const std::int16_t wanted = NextDigit();
  for (std::uint64_t reading = 0;; ++reading) {
    RandomSource trial(*this);
    trial_ = reading;
    trial.ReseedFromClock();
    trial_.reset();
    if (static_cast<int>(trial.NextRandom() * 10) == wanted) return reading;
  }
}

}  // namespace kadrimo::testing
