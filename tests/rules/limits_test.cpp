// The ends of the round's numbers: the score stops at 0, and the try count
// and the minutes, 16-bit words, stop at 32767 instead of wrapping.
#include <gtest/gtest.h>

#include <string>

#include "support/game_fixture.h"
#include "support/memory_board.h"

namespace kadrimo {
namespace {

using testing::GameFixture;

class LimitsTest : public GameFixture<> {
 protected:
  // A wrong guess (score 100), then the clock run for 100 half-minutes,
  // each of which takes a point: 0 at 50:00.
  void PlayTheScoreDownToZero() {
    Submit(u"1", u"2", u"3", u"4");
    for (int i = 0; i < 100 * 30; ++i) game_.ClockTick();
    ASSERT_EQ(game_.State().Score, 0);
  }
};

TEST_F(LimitsTest, AWrongGuessAtScoreZeroStaysAtZero) {
  ASSERT_NO_FATAL_FAILURE(PlayTheScoreDownToZero());
  Submit(u"1", u"2", u"3", u"4");
  EXPECT_EQ(game_.State().Score, 0);
  EXPECT_EQ(board_.CellText(Cell::Label22), u"0");
  EXPECT_EQ(LastLine(), u"键入1234正确0数字1次数2");
}

TEST_F(LimitsTest, AScoreOfZeroAtAMarkStaysZero) {
  ASSERT_NO_FATAL_FAILURE(PlayTheScoreDownToZero());
  for (int i = 0; i < 30; ++i) game_.ClockTick();
  EXPECT_EQ(game_.State().Score, 0);
  EXPECT_EQ(CellsDiffer({{Cell::Label17, u"50"}, {Cell::Label19, u"30"}, {Cell::Label22, u"0"}}),
            "");
}

TEST_F(LimitsTest, TheTryCountStopsAt32767InsteadOfWrapping) {
  for (int tries = 1; tries < 32767; ++tries) {
    Submit(u"1", u"2", u"3", u"4");
    board_.transcript.clear();  // the player wipes it, which keeps the run fast
    board_.appended.clear();
    board_.writes.clear();
    board_.reports.clear();
  }
  ASSERT_EQ(game_.State().TryCount, 32766);
  for (int last = 0; last < 2; ++last) {
    Submit(u"1", u"2", u"3", u"4");
    EXPECT_EQ(game_.State().TryCount, 32767);
    EXPECT_EQ(LastLine(), u"键入1234正确0数字1次数32767");
  }
  Submit(u"5", u"0", u"7", u"2");
  EXPECT_EQ(LastLine(), u"正确!一共猜了32767次 最终分数0分");
}

// Two million ticks: on a board that keeps only the latest texts.
TEST(MinuteLimitTest, MinutesStopAt32767InsteadOfWrapping) {
  MemoryBoard board;
  testing::ScriptedRandomSource random({{5, 0, 7, 2}});
  Game game(board, random);
  game.LoadGame();
  const std::u16string_view wrong = u"1234";
  for (Entry entry : kEntries) board.SetEntryText(entry, wrong.substr(Index(entry), 1));
  game.SubmitGuess();
  constexpr int kToTheTop = 32767 * 60;
  for (int i = 0; i < kToTheTop; ++i) game.ClockTick();
  ASSERT_EQ(game.State().Minutes, 32767);
  ASSERT_EQ(game.State().Seconds, 0);
  for (int i = 0; i < 60; ++i) game.ClockTick();
  EXPECT_EQ(game.State().Minutes, 32767);
  EXPECT_EQ(game.State().Seconds, 0);
  EXPECT_EQ(board.CellText(Cell::Label17), u"32767");
  EXPECT_EQ(board.CellText(Cell::Label19), u"0");
}

}  // namespace
}  // namespace kadrimo
