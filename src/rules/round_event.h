#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "rules/round_state.h"

namespace kadrimo {

// What one operation decided, as the rules tell it to the Board at the
// moment they decide it. Every event but RoundStarted comes with exactly one
// transcript line, its TranscriptLine.

// StartRound has put a fresh round on the board.
struct RoundStarted {
  bool operator==(const RoundStarted&) const = default;
};

// A submission that counts nothing: all four entries blank, a value outside
// 0 to 9, two equal values, or (kRoundOver) a guess that passed those tests
// after the round had ended and is not the code.
enum class Refusal { kBlank, kRange, kRepeat, kRoundOver };
struct Refused {
  Refusal why;
  bool operator==(const Refused&) const = default;
};

// A wrong guess while the round is in play, with what it left behind.
struct GuessScored {
  Digits guess;
  std::int16_t correct;  // right digit in the right place
  std::int16_t shared;   // digits the guess shares with the code
  std::int16_t tries;    // this guess included
  std::int16_t score;    // after the point this guess cost
  bool operator==(const GuessScored&) const = default;
};

// The code entered, in play or after the round had ended.
struct Won {
  std::int16_t tries;
  std::int16_t score;  // the final score
  Digits code;
  bool operator==(const Won&) const = default;
};

// RevealAnswer: the code shown, the score 0.
struct GaveUp {
  Digits code;
  bool operator==(const GaveUp&) const = default;
};

using RoundEvent = std::variant<RoundStarted, Refused, GuessScored, Won, GaveUp>;

// The line the transcript gains with the event, without its line end.
std::u16string TranscriptLine(const Refused& event);
std::u16string TranscriptLine(const GuessScored& event);
std::u16string TranscriptLine(const Won& event);
std::u16string TranscriptLine(const GaveUp& event);

}  // namespace kadrimo
