#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/board.h"
#include "rules/game.h"

namespace kadrimo {

enum class Operation {
  kLoadGame,
  kStartRound,
  kClearEntries,
  kSubmitGuess,
  kRevealAnswer,
  kClockTick
};

std::string_view OperationName(Operation op);

// Runs the operations of one Game on its Board and checks, after each, the
// invariants of the round state and of the transcript. Whatever the player
// typed between two operations is the baseline for the next one. The watch
// takes the round as it stands when it is made: the first operation run on
// a game that was never loaded must start a round.
class WatchedGame {
 public:
  WatchedGame(Game& game, const Board& board);

  // Empty while every invariant holds, else the first one that broke.
  std::string Run(Operation op);

 private:
  void Call(Operation op);
  std::string CheckTranscript(Operation op, std::u16string_view before, std::u16string_view after);
  std::string CheckState() const;
  std::string CheckCode() const;

  Game& game_;
  const Board& board_;
  Digits code_{};          // as drawn by the last round start
  bool accepted_ = false;  // a guess was accepted since then
};

}  // namespace kadrimo
