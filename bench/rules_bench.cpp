// Cost of the rules' operations on an in-memory board.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/random_source.h"
#include "rules/board.h"
#include "rules/game.h"
#include "support/memory_board.h"

namespace kadrimo {
namespace {

// Holds the transcript at a fixed size, so every guess copies the same amount.
class CappedBoard : public MemoryBoard {
 public:
  explicit CappedBoard(std::size_t cap) : cap_(cap) {}
  void SetTranscript(std::u16string_view text) override {
    MemoryBoard::SetTranscript(text.substr(0, cap_));
  }

 private:
  std::size_t cap_;
};

void BM_StartRound(benchmark::State& state) {
  MemoryBoard board;
  RandomSource random;
  Game game(board, random);
  game.LoadGame();
  for (auto _ : state) game.StartRound();
}
BENCHMARK(BM_StartRound);

// A wrong guess on the scoring path. The board keeps its transcript at the
// benchmark's size (UTF-16 code units), so every iteration copies the same
// amount: what a player's long transcript costs.
void BM_SubmitGuessScoring(benchmark::State& state) {
  CappedBoard board(static_cast<std::size_t>(state.range(0)));
  RandomSource random;
  Game game(board, random);
  game.LoadGame();
  RoundState& s = game.State();
  SetCode(s, {5, 0, 7, 2});
  board.SetTranscript(std::u16string(static_cast<std::size_t>(state.range(0)), u'x'));
  board.SetEntryText(Entry::Combo1, u"1");
  board.SetEntryText(Entry::Combo2, u"2");
  board.SetEntryText(Entry::Combo3, u"3");
  board.SetEntryText(Entry::Combo4, u"4");
  for (auto _ : state) {
    game.SubmitGuess();
    s.Score = kTopScore;
  }
}
BENCHMARK(BM_SubmitGuessScoring)->Arg(0)->Arg(5 * 1024);  // 5 Ki code units: 10 KB

void BM_ClockTick(benchmark::State& state) {
  MemoryBoard board;
  RandomSource random;
  Game game(board, random);
  game.LoadGame();
  for (auto _ : state) {
    game.ClockTick();
    if (game.State().Minutes > 1000) game.State().Minutes = 0;
  }
}
BENCHMARK(BM_ClockTick);

}  // namespace
}  // namespace kadrimo

BENCHMARK_MAIN();
