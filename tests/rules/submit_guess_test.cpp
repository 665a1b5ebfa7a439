#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/texts.h"
#include "support/game_fixture.h"

namespace kadrimo {
namespace {

using testing::GameFixture;
using Write = testing::RecordingBoard::Write;

class SubmitGuessTest : public GameFixture<> {};

TEST_F(SubmitGuessTest, ARefusalChangesNothingButTheTranscriptAndTheGuessFields) {
  Submit(u"1", u"2", u"3", u"4");
  for (int i = 0; i < 3; ++i) game_.ClockTick();
  RoundState before = game_.State();
  const auto cells = board_.cells;
  Submit(u"1", u"1", u"3", u"4");
  // The guess fields are filled before the repeat is found, so the refused 1 1 3 4 replaces 1 2 3
  // 4; only the second field differs.
  before.Guess2 = 1;
  EXPECT_EQ(game_.State(), before);
  EXPECT_EQ(board_.cells, cells);
  EXPECT_EQ(LastLine(), u"数字不可重复");
  EXPECT_EQ(board_.EntryText(Entry::Combo2), u"1") << "entries stay as the player left them";
}

// Kept on purpose: the first accepted guess is free, so a win at the second
// try before the first half-minute scores the 100 that players compare.
TEST_F(SubmitGuessTest, WorkedExampleWrongThenRightScoresOneHundred) {
  Submit(u"0", u"5", u"7", u"9");
  EXPECT_TRUE(board_.clock_enabled);
  EXPECT_EQ(game_.State().Score, 100);
  EXPECT_EQ(board_.CellText(Cell::Label2_1), u"1");
  EXPECT_EQ(board_.CellText(Cell::Label10), u"3");
  EXPECT_EQ(board_.CellText(Cell::Label11), u"1");
  EXPECT_EQ(board_.CellText(Cell::Label22), u"100");
  // Twelve ticks stop short of the mark at 30, so the score stays 100 and the win shows 0:12.
  for (int i = 0; i < 12; ++i) game_.ClockTick();
  Submit(u"5", u"0", u"7", u"2");
  EXPECT_EQ(board_.transcript, u"键入0579正确1数字3次数1\r\n正确!一共猜了2次 最终分数100分\r\n");
  EXPECT_FALSE(board_.clock_enabled);
  // The flag holds -1 while a round is in play and 0 once it is over.
  EXPECT_EQ(game_.State().InPlay, 0);
  EXPECT_EQ(game_.State().Score, 100);
  EXPECT_EQ(CellsDiffer(testing::WonCells(u"5072", u"0", u"12", u"100")), "");
}

// The write log, not the switch at the end: a clock switched off and on
// again within one guess would start its one-second rhythm again.
TEST_F(SubmitGuessTest, OnlyTheFirstAcceptedGuessOfARoundSwitchesTheClockOn) {
  Submit(u" ", u" ", u" ", u" ");
  Submit(u"1", u"1", u"2", u"3");
  EXPECT_FALSE(board_.clock_enabled);
  Submit(u"1", u"2", u"3", u"4");
  EXPECT_TRUE(board_.clock_enabled);
  board_.writes.clear();
  Submit(u"1", u"2", u"3", u"4");
  // clock_enabled would still read true if the clock were switched on a second time; the log of
  // writes would show it.
  for (const Write& w : board_.writes) EXPECT_NE(w.item, "clock");
  EXPECT_EQ(game_.State().TryCount, 2) << "the same entries again count another try";
}

TEST_F(SubmitGuessTest, NewLinesFollowThePlayersNotesWithNothingPutInFront) {
  // The player's text ends without a line break, so the refusal joins the half-written line; the
  // rules add a break after their line but none before it.
  board_.transcript = u"note one\r\nhalf";
  Submit(u" ", u" ", u" ", u" ");
  EXPECT_EQ(board_.transcript, u"note one\r\nhalf请勿空白\r\n");
  board_.transcript += u"more\r\n";
  Submit(u"1", u"1", u"1", u"1");
  EXPECT_EQ(board_.transcript, u"note one\r\nhalf请勿空白\r\nmore\r\n数字不可重复\r\n");
}

// A board that can add in place must be told each line, never handed the
// whole text: every line of a round arrives through AppendTranscriptLine.
TEST_F(SubmitGuessTest, EveryLineTheRulesAddArrivesAsOneAppendedLine) {
  Submit(u" ", u" ", u" ", u" ");
  Submit(u"1", u"2", u"3", u"4");
  Submit(u"5", u"0", u"7", u"2");
  Submit(u"1", u"2", u"3", u"4");
  game_.RevealAnswer();
  const std::vector<std::u16string> lines = {
      u"请勿空白", u"键入1234正确0数字1次数1", u"正确!一共猜了2次 最终分数100分",
      std::u16string(texts::kRestartMessage), std::u16string(texts::kRevealMessage)};
  EXPECT_EQ(board_.appended, lines);
  std::u16string joined;
  for (const auto& line : lines) joined += line + u"\r\n";
  EXPECT_EQ(board_.transcript, joined);
  game_.StartRound();
  EXPECT_EQ(board_.appended.size(), lines.size()) << "a new round adds no line";
}

}  // namespace
}  // namespace kadrimo
