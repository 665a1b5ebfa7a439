#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace kadrimo {
namespace {

using testing::GameFixture;

// Compared as a whole, so its mix of full-width and ASCII punctuation matters. The line end is not
// part of it and is added where the transcript is checked.
const std::u16string kReveal = u"您由于看答案，本轮分数0分,游戏结束！";

class RevealAnswerTest : public GameFixture<> {
 protected:
  // The scripted digits make the code 3910, which the tests below rely on for the shown digits and
  // for a win.
  RevealAnswerTest() : GameFixture({{3, 9, 1, 0}}) {}
};

// The guess equals the code, so the round is won on the first try with 100 points. Giving up then
// puts 0 in Label22, yet the earlier line and both captions stay, so the transcript still names
// 100.
TEST_F(RevealAnswerTest, GivingUpAfterAWinKeepsTheWinCaptionsAndAddsTheLine) {
  Submit(u"3", u"9", u"1", u"0");
  game_.RevealAnswer();
  EXPECT_EQ(board_.transcript, u"正确!一共猜了1次 最终分数100分\r\n" + kReveal + u"\r\n");
  EXPECT_EQ(board_.CellText(Cell::Label22), u"0");
  EXPECT_EQ(board_.CellText(Cell::Label21), u"最终分数");
  EXPECT_EQ(board_.CellText(Cell::Label13), u"正确答案");
}

TEST_F(RevealAnswerTest, GivingUpTwiceAddsASecondIdenticalLineAndNothingElse) {
  Submit(u"1", u"2", u"3", u"4");
  game_.RevealAnswer();
  const RoundState once = game_.State();
  const auto cells = board_.cells;
  game_.RevealAnswer();
  // State and cells must be the same after the second call; the transcript is held apart from the
  // cells and is the part that grows.
  EXPECT_EQ(game_.State(), once);
  EXPECT_EQ(board_.cells, cells);
  EXPECT_EQ(LastLine(), kReveal);
  EXPECT_NE(board_.transcript.find(kReveal + u"\r\n" + kReveal + u"\r\n"), std::u16string::npos);
}

// The line is appended straight after the note, with no line break put in between.
TEST_F(RevealAnswerTest, TheLineContinuesANoteWithoutALineEnd) {
  board_.transcript = u"我猜是3910";
  game_.RevealAnswer();
  EXPECT_EQ(board_.transcript, u"我猜是3910" + kReveal + u"\r\n");
}

struct TickCase {
  int ticks;  // ticks since the first accepted guess
  std::u16string minutes;
  std::u16string seconds;
  std::u16string score;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.ticks << " ticks"; }

class ClockTickTest : public GameFixture<::testing::TestWithParam<TickCase>> {};

TEST_P(ClockTickTest, ShowsMinutesAndSecondsAndTakesAPointEveryThirtySeconds) {
  const TickCase& c = GetParam();
  Submit(u"1", u"2", u"3", u"4");  // score 100, clock on
  for (int i = 0; i < c.ticks; ++i) game_.ClockTick();
  EXPECT_EQ(CellsDiffer(
                {{Cell::Label17, c.minutes}, {Cell::Label19, c.seconds}, {Cell::Label22, c.score}}),
            "");
}

INSTANTIATE_TEST_SUITE_P(Marks, ClockTickTest,
                         ::testing::ValuesIn(std::vector<TickCase>{
                             {1, u"0", u"1", u"100"},
                             {29, u"0", u"29", u"100"},
                             {30, u"0", u"30", u"99"},
                             {59, u"0", u"59", u"99"},
                             {60, u"1", u"0", u"98"},
                             {90, u"1", u"30", u"97"},
                             {3600, u"60", u"0", u"0"},
                         }));

class RoundOverClockTest : public GameFixture<> {};

// Whether ticks come is the board's clock switch: a tick that comes once the
// round is won or given up counts as any other, and takes its point at a
// mark. Kept on purpose: the guesses a player goes on making after giving up
// at once are timed as a round's are, and the give-up's score stays 0.
TEST_F(RoundOverClockTest, TheClockTicksTheSameWhenTheRoundIsOver) {
  Submit(u"5", u"0", u"7", u"2");  // a win: final score 100
  for (int i = 0; i < 30; ++i) game_.ClockTick();
  EXPECT_EQ(CellsDiffer({{Cell::Label17, u"0"}, {Cell::Label19, u"30"}, {Cell::Label22, u"99"}}),
            "");
  game_.RevealAnswer();  // score 0
  for (int i = 0; i < 31; ++i) game_.ClockTick();
  EXPECT_EQ(CellsDiffer({{Cell::Label17, u"1"}, {Cell::Label19, u"1"}, {Cell::Label22, u"0"}}), "");
}

}  // namespace
}  // namespace kadrimo
