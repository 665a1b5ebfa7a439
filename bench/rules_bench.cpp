// Cost of the rules' operations on an in-memory board.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/random_source.h"
#include "rules/board.h"
#include "rules/game.h"
#include "support/memory_board.h"
#include "support/scripted_random_source.h"

namespace kadrimo {
namespace {

// Holds the transcript at a fixed size, so every guess copies the same amount:
// it adds a line as a board that cannot add in place does, through the text.
class CappedBoard : public MemoryBoard {
 public:
  explicit CappedBoard(std::size_t cap) : cap_(cap) {}
  void SetTranscript(std::u16string_view text) override {
    MemoryBoard::SetTranscript(text.substr(0, cap_));
  }
  void AppendTranscriptLine(std::u16string_view line) override {
    Board::AppendTranscriptLine(line);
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
// amount: what a player's long transcript costs. The score soon stays at 0
// and the try count at its top: every iteration takes the same path.
void BM_SubmitGuessScoring(benchmark::State& state) {
  CappedBoard board(static_cast<std::size_t>(state.range(0)));
  testing::ScriptedRandomSource random({{5, 0, 7, 2}});
  Game game(board, random);
  game.LoadGame();
  board.SetTranscript(std::u16string(static_cast<std::size_t>(state.range(0)), u'x'));
  board.SetEntryText(Entry::Combo1, u"1");
  board.SetEntryText(Entry::Combo2, u"2");
  board.SetEntryText(Entry::Combo3, u"3");
  board.SetEntryText(Entry::Combo4, u"4");
  for (auto _ : state) game.SubmitGuess();
}
BENCHMARK(BM_SubmitGuessScoring)->Arg(0)->Arg(5 * 1024);  // 5 Ki code units: 10 KB

// A new round, untimed, every 60,000 ticks keeps the clock under 1000 minutes.
void BM_ClockTick(benchmark::State& state) {
  MemoryBoard board;
  RandomSource random;
  Game game(board, random);
  game.LoadGame();
  int ticks = 0;
  for (auto _ : state) {
    game.ClockTick();
    if (++ticks == 60'000) {
      state.PauseTiming();
      game.StartRound();
      ticks = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ClockTick);

}  // namespace
}  // namespace kadrimo

BENCHMARK_MAIN();
