#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "rules/texts.h"
#include "support/game_fixture.h"

namespace kadrimo {
namespace {

using testing::GameFixture;
using testing::RecordingBoard;
using Write = testing::RecordingBoard::Write;

class StartRoundTest : public GameFixture<> {
 protected:
  void ExpectFreshBoard() {
    const std::vector<std::pair<Cell, std::u16string>> fresh = {
        {Cell::Label1_0, u"正确"}, {Cell::Label2_1, u" "},       {Cell::Label3_0, u"数字"},
        {Cell::Label10, u" "},     {Cell::Label1_1, u"次数"},    {Cell::Label11, u"0"},
        {Cell::Label13, u" "},     {Cell::Label6, u" "},         {Cell::Label7, u" "},
        {Cell::Label8, u" "},      {Cell::Label9, u" "},         {Cell::Label17, u"--"},
        {Cell::Label19, u"--"},    {Cell::Label21, u"当前分数"}, {Cell::Label22, u"---"}};
    for (const auto& [cell, text] : fresh) {
      EXPECT_EQ(board_.CellText(cell), text) << CellName(cell);
    }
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
    EXPECT_EQ(s.InPlay, -1);
  }
};

TEST_F(StartRoundTest, LoadGameOpensOnAFreshRound) {
  ExpectFreshBoard();
  EXPECT_EQ(game_.State().Guess1, 0);
}

TEST_F(StartRoundTest, RestartMidRoundDiscardsNotesStopsTheClockAndKeepsTheLastGuess) {
  SetCode(5, 0, 7, 2);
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
  SetCode(5, 0, 7, 2);
  Submit(u"5", u"0", u"7", u"2");
  game_.StartRound();
  ExpectFreshBoard();
  game_.RevealAnswer();
  game_.StartRound();
  ExpectFreshBoard();
}

TEST_F(StartRoundTest, ClearEntriesWritesOnlyEntriesResultAndAnswerRowsInOrder) {
  SetCode(5, 0, 7, 2);
  Submit(u"0", u"5", u"7", u"9");
  const RoundState before = game_.State();
  board_.writes.clear();
  game_.ClearEntries();
  const std::vector<Write> expected = {
      {"Combo1", u" "},       {"Combo2", u" "},    {"Combo3", u" "},       {"Combo4", u" "},
      {"Label1(0)", u"正确"}, {"Label2(1)", u" "}, {"Label3(0)", u"数字"}, {"Label10", u" "},
      {"Label1(1)", u"次数"}, {"Label11", u"1"},   {"Label13", u" "},      {"Label6", u" "},
      {"Label7", u" "},       {"Label8", u" "},    {"Label9", u" "}};
  EXPECT_EQ(board_.writes, expected);
  EXPECT_EQ(game_.State(), before);
  board_.writes.clear();
  game_.ClearEntries();
  EXPECT_EQ(board_.writes, expected) << "a second clear writes the same texts";
}

TEST_F(StartRoundTest, ClearEntriesThenSubmitIsTheBlankRefusal) {
  game_.ClearEntries();
  game_.SubmitGuess();
  EXPECT_EQ(board_.transcript, u"请勿空白\r\n");
}

// A round draws each digit and then reseeds, four times a pass, and draws all
// four again while two are equal; the first draw follows the reseed of the
// load. Replaying that order on a second source must give the same code.
TEST(DrawCodeTest, EachDigitIsDrawnBeforeItsReseedAndRepeatsRedrawTheWholeCode) {
  for (std::uint64_t reading : {1ULL, 42ULL, 1'700'000'000ULL, 0xFFFF'FFFF'FFFF'FFFFULL}) {
    int readings = 0;
    RandomSource random([&] { return ++readings, reading; });
    RecordingBoard board;
    Game game(board, random);
    game.LoadGame();

    RandomSource replay([=] { return reading; });
    replay.ReseedFromClock();
    Digits expected{};
    int passes = 0;
    do {
      ++passes;
      for (std::int16_t& digit : expected) {
        digit = static_cast<std::int16_t>(replay.NextRandom() * 10);
        replay.ReseedFromClock();
      }
    } while (std::set<std::int16_t>(expected.begin(), expected.end()).size() < kCodeLength);
    EXPECT_EQ(CodeOf(game.State()), expected) << "clock reading " << reading;
    EXPECT_EQ(readings, 1 + 4 * passes) << "one reseed for the load and one per draw";
  }
}

// Many rounds on a frozen clock: each ends, each code has four distinct
// digits, and the 5040 codes come out evenly.
TEST_F(StartRoundTest, CodesAreDistinctDigitsAndUniformOverAll5040) {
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
