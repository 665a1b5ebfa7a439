#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kadrimo {

// Kept on purpose: a true flag holds -1, all bits set, as the round record
// has always held it; no player sees the flag, but the states that failing
// tests and the fuzzer print, and the invariant watch's range of -1 to 0,
// read it so (pinned by StartRoundTest.LoadGameOpensOnAFreshRound).
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

inline constexpr std::size_t kCodeLength = 4;  // digits in a code and in a guess
// Score when a round starts. Kept on purpose at 101: the round's first
// accepted guess, right or wrong, leaves 100, so that a win at the first
// try and one at the second before the first half-minute both score the
// 100 that players compare and that kept transcripts' win lines show (pinned
// by SubmitGuessTest.WorkedExampleWrongThenRightScoresOneHundred).
inline constexpr std::int16_t kFreshScore = 101;
inline constexpr std::int16_t kTopScore = 100;   // the most Score holds once a guess is accepted
inline constexpr std::int16_t kLowestScore = 0;  // no point is taken below it
inline constexpr std::int16_t kSecondsPerMark = 30;  // the clock takes a point at each such mark
inline constexpr std::int16_t kSecondsPerMinute = 60;

// Everything a round remembers. A plain record: the operations of Game read
// and write it directly, and it checks nothing.
struct RoundState {
  std::int16_t Guess1 = 0;  // digits of the last guess read, 0 to 9 when accepted
  std::int16_t Guess2 = 0;
  std::int16_t Guess3 = 0;
  std::int16_t Guess4 = 0;
  std::int16_t TryCount = 0;  // 0 to 32767, stops at 32767
  std::int16_t Answer1 = 0;   // the code: four distinct digits, 0 to 9
  std::int16_t Answer2 = 0;
  std::int16_t Answer3 = 0;
  std::int16_t Answer4 = 0;
  std::int16_t CorrectCount = 0;  // right digit in the right place, 0 to 4
  std::int16_t DigitCount = 0;    // digits shared with the code, CorrectCount to 4
  std::int16_t Score = 0;         // 0 to 101; above 100 only before the first accepted guess
  std::int16_t Seconds = 0;       // 0 to 59 between ticks
  std::int16_t Minutes = 0;       // 0 to 32767, stops at 32767
  std::int16_t InPlay = 0;        // kTrue or kFalse

  bool operator==(const RoundState&) const = default;
};

// The four digits of a code or a guess, left to right.
using Digits = std::array<std::int16_t, kCodeLength>;

inline Digits GuessOf(const RoundState& s) { return {s.Guess1, s.Guess2, s.Guess3, s.Guess4}; }
inline Digits CodeOf(const RoundState& s) { return {s.Answer1, s.Answer2, s.Answer3, s.Answer4}; }

// The fields themselves, for steps that write one digit at a time.
inline std::array<std::int16_t*, kCodeLength> GuessFields(RoundState& s) {
  return {&s.Guess1, &s.Guess2, &s.Guess3, &s.Guess4};
}
inline std::array<std::int16_t*, kCodeLength> CodeFields(RoundState& s) {
  return {&s.Answer1, &s.Answer2, &s.Answer3, &s.Answer4};
}

}  // namespace kadrimo
