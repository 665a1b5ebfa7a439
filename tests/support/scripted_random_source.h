#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/random_source.h"
#include "rules/round_state.h"

namespace kadrimo::testing {

// The real generator, whose clock is read so that it draws the codes a test
// chooses. A round draws its code digit by digit, each draw (times ten,
// truncated) followed by a reseed; at each reseed this clock gives the first
// reading after which the next draw is the next digit of the script. So the
// script starts with the first reseed, LoadGame's, and each round's first
// digit comes of the reseed that ended the round before.
//
// The script is a list of passes of four digits, drawn in turn and then
// again from the first. A pass that repeats a digit is drawn, refused by the
// round and followed by the next pass in the same round. With no passes the
// clock is frozen at one reading and the draws are the generator's own.
class ScriptedRandomSource : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<Digits> passes = {});
  // Its clock reads this source: a copy would read the source it was made from.
  ScriptedRandomSource(const ScriptedRandomSource&) = delete;
  ScriptedRandomSource& operator=(const ScriptedRandomSource&) = delete;

  int Readings() const { return readings_; }  // of the clock, so far

 private:
  std::uint64_t Reading();
  std::int16_t NextDigit();

  std::vector<Digits> passes_;
  std::size_t next_ = 0;                // the next digit, counted through the passes
  std::optional<std::uint64_t> trial_;  // the reading tried while searching
  int readings_ = 0;
};

}  // namespace kadrimo::testing
