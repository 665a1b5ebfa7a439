#include <gtest/gtest.h>

#include <vector>

#include "support/game_fixture.h"

namespace kadrimo {
namespace {

using testing::GameFixture;
using testing::RecordingBoard;

class StartRoundTest : public GameFixture<> {
 protected:
  void ExpectFreshBoard() {
    EXPECT_EQ(CellsDiffer(testing::FreshRoundCells()), "");
    for (Entry e : {Entry::Combo1, Entry::Combo2, Entry::Combo3, Entry::Combo4}) {
      EXPECT_EQ(board_.EntryText(e), u" ");
    }
    EXPECT_EQ(board_.transcript, u"");
    EXPECT_FALSE(board_.clock_enabled);
    const RoundState& s = game_.State();
    EXPECT_EQ(s.TryCount, 0);
    EXPECT_EQ(s.CorrectCount, 0);
    EXPECT_EQ(s.DigitCount, 0);
    EXPECT_EQ(s.Score, 101);
    EXPECT_EQ(s.Seconds, 0);
    EXPECT_EQ(s.Minutes, 0);
    // Kept on purpose: every state a failing test or the fuzzer prints, and
    // the invariant watch, read a round in play as -1.
    EXPECT_EQ(s.InPlay, -1) << "a true flag holds -1";
  }
};

TEST_F(StartRoundTest, LoadGameOpensOnAFreshRound) {
  ExpectFreshBoard();
  EXPECT_EQ(game_.State().Guess1, 0);
}

TEST_F(StartRoundTest, RestartMidRoundDiscardsNotesStopsTheClockAndKeepsTheLastGuess) {
  Submit(u"1", u"2", u"3", u"4");
  for (int i = 0; i < 45; ++i) game_.ClockTick();
  board_.transcript += u"my notes";
  ASSERT_TRUE(board_.clock_enabled);
  game_.StartRound();
  ExpectFreshBoard();
  EXPECT_EQ(game_.State().Guess1, 1);
  EXPECT_EQ(game_.State().Guess4, 4);
}

TEST_F(StartRoundTest, RestartAfterAWinOrARevealReturnsToTheFreshFace) {
  Submit(u"5", u"0", u"7", u"2");
  game_.StartRound();
  ExpectFreshBoard();
  game_.RevealAnswer();
  game_.StartRound();
  ExpectFreshBoard();
}

// What the board shows after a clear is in the outcome table; the round
// itself, its tries, score, clock and code, stays as it was.
TEST_F(StartRoundTest, ClearEntriesLeavesTheRoundAsItWas) {
  Submit(u"0", u"5", u"7", u"9");
  for (int i = 0; i < 45; ++i) game_.ClockTick();
  const RoundState before = game_.State();
  game_.ClearEntries();
  EXPECT_EQ(game_.State(), before);
}

TEST_F(StartRoundTest, ClearEntriesThenSubmitIsTheBlankRefusal) {
  game_.ClearEntries();
  game_.SubmitGuess();
  EXPECT_EQ(board_.transcript, u"请勿空白\r\n");
}

// The scripted clock picks each reading for the draw that follows it, so
// the code comes out as scripted only if each digit is drawn right after
// the reseed before it. A pass with two equal digits, anywhere in it, is
// drawn again whole: not only its repeated digit.
TEST(DrawCodeTest, EachDigitFollowsItsReseedAndARepeatRedrawsAllFour) {
  testing::ScriptedRandomSource random({{1, 2, 3, 1}, {0, 9, 9, 8}, {4, 5, 6, 7}});
  RecordingBoard board;
  Game game(board, random);
  game.LoadGame();
  EXPECT_EQ(CodeOf(game.State()), (Digits{4, 5, 6, 7}));
  EXPECT_EQ(random.Readings(), 1 + 3 * 4) << "LoadGame's reseed, then one after each draw";
  game.StartRound();
  EXPECT_EQ(CodeOf(game.State()), (Digits{4, 5, 6, 7})) << "the script starts again";
  EXPECT_EQ(random.Readings(), 1 + 6 * 4);
  EXPECT_EQ(testing::CellsDiffer([&board](Cell cell) { return board.CellText(cell); },
                                 testing::FreshRoundCells()),
            "")
      << "the refused passes leave no trace";
}

class DrawnCodesTest : public GameFixture<> {
 protected:
  DrawnCodesTest() : GameFixture({}) {}
};

// Many rounds on a frozen clock: each ends, each code has four distinct
// digits, and the 5040 codes come out evenly.
TEST_F(DrawnCodesTest, CodesAreDistinctDigitsAndUniformOverAll5040) {
  constexpr int kCodes = 5040;
  constexpr int kPerCode = 20;
  std::vector<int> counts(10000, 0);
  for (int round = 0; round < kCodes * kPerCode; ++round) {
    game_.StartRound();
    const RoundState& s = game_.State();
    const Digits d = CodeOf(s);
    for (int i = 0; i < 4; ++i) {
      ASSERT_GE(d[i], 0);
      ASSERT_LE(d[i], 9);
      for (int j = i + 1; j < 4; ++j) ASSERT_NE(d[i], d[j]) << "round " << round;
    }
    ++counts[d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3]];
  }
  double chi_square = 0;
  int seen = 0;
  for (int c : counts) {
    if (c == 0) continue;
    ++seen;
    chi_square += (c - kPerCode) * (c - kPerCode) / static_cast<double>(kPerCode);
  }
  EXPECT_EQ(seen, kCodes);
  // 5039 degrees of freedom: mean 5039, standard deviation about 100.
  EXPECT_GT(chi_square, 4539) << "suspiciously even";
  EXPECT_LT(chi_square, 5539) << "not uniform";
}

}  // namespace
}  // namespace kadrimo
