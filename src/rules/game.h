#pragma once

#include <array>
#include <cstdint>

#include "platform/random_source.h"
#include "rules/board.h"
#include "rules/round_event.h"
#include "rules/round_state.h"

namespace kadrimo {

// The rules of the game: one RoundState, written out to one Board. Each
// operation runs to completion and takes no arguments; every complaint to the
// player is a transcript line, and every outcome is also reported to the
// Board as a RoundEvent.
class Game {
 public:
  Game(Board& board, RandomSource& random);

  void LoadGame();      // reseed, then StartRound
  void StartRound();    // new code, fresh board, empty transcript
  void ClearEntries();  // blank entries, neutral result and answer rows
  void SubmitGuess();   // read the four entries as one guess
  void RevealAnswer();  // give up: show the code, score 0, round over
  void ClockTick();     // one second of the round clock

  const RoundState& State() const { return state_; }

 private:
  void DrawCode();
  bool ReadGuess();  // false when refused; the refusal line is written
  void Accept();
  void Win();
  void ScoreGuess();
  void ShowResultFace(const std::array<std::u16string_view, 5>& face);
  void ShowCode();
  void ShowClock();
  template <class Event>
  void Tell(const Event& event);  // its transcript line, then its report

  Board& board_;
  RandomSource& random_;
  RoundState state_;
};

}  // namespace kadrimo
