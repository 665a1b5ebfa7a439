#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/texts.h"
#include "support/game_fixture.h"

namespace kadrimo {
namespace {

using testing::GameFixture;
using testing::RecordingBoard;
using Write = testing::RecordingBoard::Write;

// One submission at the start of a round whose code is 5 0 7 2.
struct EntryCase {
  const char* name;
  std::array<std::u16string, 4> entries;
  std::u16string line;                           // the one line appended
  std::optional<std::array<int, 4>> guess_read;  // Guess1 to Guess4 afterwards, if read
  int tries;                                     // TryCount afterwards
  bool clock_on;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << "entries";
  for (const auto& e : c.entries) *os << " " << Quoted(e);
}

class SubmitEntriesTest : public GameFixture<::testing::TestWithParam<EntryCase>> {};

TEST_P(SubmitEntriesTest, AppendsOneLineAndReadsTheEntriesAsRoundedNumbers) {
  const EntryCase& c = GetParam();
  Submit(c.entries[0], c.entries[1], c.entries[2], c.entries[3]);
  EXPECT_EQ(board_.transcript, c.line + u"\r\n");
  const RoundState& s = game_.State();
  if (c.guess_read) {
    EXPECT_EQ((std::array<int, 4>{s.Guess1, s.Guess2, s.Guess3, s.Guess4}), *c.guess_read);
  }
  EXPECT_EQ(s.TryCount, c.tries);
  EXPECT_EQ(board_.clock_enabled, c.clock_on);
}

const std::u16string kRange = u"请在每个框内输入0`9的整数。";

INSTANTIATE_TEST_SUITE_P(
    Table, SubmitEntriesTest,
    ::testing::ValuesIn(std::vector<EntryCase>{
        {"FourBlanksAreRefused", {u" ", u" ", u" ", u" "}, u"请勿空白", std::nullopt, 0, false},
        {"FourEmptyEntriesReadAsZerosThatRepeat",
         {u"", u"", u"", u""},
         u"数字不可重复",
         {{0, 0, 0, 0}},
         0,
         false},
        {"TwoSpacesReadAsZero",
         {u"  ", u"1", u"2", u"3"},
         u"键入0123正确0数字2次数1",
         {{0, 1, 2, 3}},
         1,
         true},
        {"OneBlankAmongDigitsReadsAsZero",
         {u" ", u"1", u"2", u"3"},
         u"键入0123正确0数字2次数1",
         {{0, 1, 2, 3}},
         1,
         true},
        {"TwoBlanksAmongDigitsAreARepeatedZero",
         {u" ", u" ", u"1", u"2"},
         u"数字不可重复",
         {{0, 0, 1, 2}},
         0,
         false},
        {"DigitsAreScored",
         {u"0", u"5", u"7", u"9"},
         u"键入0579正确1数字3次数1",
         {{0, 5, 7, 9}},
         1,
         true},
        {"FullWidthDigitsAndSpacesReadAsDigits",
         {u"\uFF10", u"\uFF15", u" 7", u"9\u3000"},
         u"键入0579正确1数字3次数1",
         {{0, 5, 7, 9}},
         1,
         true},
        {"HalvesRoundToEven",
         {u"2.5", u"3.5", u"9.4", u"0"},
         u"键入2490正确0数字2次数1",
         {{2, 4, 9, 0}},
         1,
         true},
        {"NineAndAHalfRoundsToTenOutOfRange",
         {u"9.5", u"1", u"2", u"3"},
         kRange,
         {{10, 1, 2, 3}},
         0,
         false},
        {"MinusOneIsOutOfRange", {u"-1", u"1", u"2", u"3"}, kRange, {{-1, 1, 2, 3}}, 0, false},
        {"OutOfRangeIsToldBeforeARepeat",
         {u"10", u"1", u"1", u"2"},
         kRange,
         {{10, 1, 1, 2}},
         0,
         false},
        {"ValuesThatRoundAlikeRepeat",
         {u"3", u"3.4", u"1", u"2"},
         u"数字不可重复",
         {{3, 3, 1, 2}},
         0,
         false},
        {"ALargeNumberStopsAtTheTopOutOfRange",
         {u"40000", u"1", u"2", u"3"},
         kRange,
         {{32767, 1, 2, 3}},
         0,
         false},
        {"TextReadsAsTheBottomOutOfRange",
         {u"abc", u"1", u"2", u"3"},
         kRange,
         {{-32768, 1, 2, 3}},
         0,
         false},
        {"AnOverflowingNumberStopsAtTheTopOutOfRange",
         {u"1e400", u"1", u"2", u"3"},
         kRange,
         {{32767, 1, 2, 3}},
         0,
         false},
        {"TheCodeWinsAtTheFirstTry",
         {u"5", u"0", u"7", u"2"},
         u"正确!一共猜了1次 最终分数100分",
         {{5, 0, 7, 2}},
         1,
         false},
        {"ValuesThatRoundToTheCodeWin",
         {u"5.0", u"0.4", u"7.4", u"2"},
         u"正确!一共猜了1次 最终分数100分",
         {{5, 0, 7, 2}},
         1,
         false},
        {"SixAndAHalfRoundsToSix",
         {u"5", u"0", u"6.5", u"2"},
         u"键入5062正确3数字3次数1",
         {{5, 0, 6, 2}},
         1,
         true},
    }),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

class SubmitGuessTest : public GameFixture<> {};

TEST_F(SubmitGuessTest, ARefusalChangesNothingButTheTranscriptAndTheGuessFields) {
  Submit(u"1", u"2", u"3", u"4");
  for (int i = 0; i < 3; ++i) game_.ClockTick();
  RoundState before = game_.State();
  const auto cells = board_.cells;
  Submit(u"1", u"1", u"3", u"4");
  before.Guess2 = 1;
  EXPECT_EQ(game_.State(), before);
  EXPECT_EQ(board_.cells, cells);
  EXPECT_EQ(LastLine(), u"数字不可重复");
  EXPECT_EQ(board_.EntryText(Entry::Combo2), u"1") << "entries stay as the player left them";
}

TEST_F(SubmitGuessTest, WorkedExampleWrongThenRightScoresOneHundred) {
  Submit(u"0", u"5", u"7", u"9");
  EXPECT_TRUE(board_.clock_enabled);
  EXPECT_EQ(game_.State().Score, 100);
  EXPECT_EQ(board_.CellText(Cell::Label2_1), u"1");
  EXPECT_EQ(board_.CellText(Cell::Label10), u"3");
  EXPECT_EQ(board_.CellText(Cell::Label11), u"1");
  EXPECT_EQ(board_.CellText(Cell::Label22), u"100");
  for (int i = 0; i < 12; ++i) game_.ClockTick();
  Submit(u"5", u"0", u"7", u"2");
  EXPECT_EQ(board_.transcript, u"键入0579正确1数字3次数1\r\n正确!一共猜了2次 最终分数100分\r\n");
  EXPECT_FALSE(board_.clock_enabled);
  EXPECT_EQ(game_.State().InPlay, 0);
  EXPECT_EQ(game_.State().Score, 100);
  EXPECT_EQ(CellsDiffer(testing::WonCells(u"5072", u"0", u"12", u"100")), "");
}

// The order of an operation's writes shows nowhere: these tests pin which
// writes it makes, how often each, and what the board shows at its end.
TEST_F(SubmitGuessTest, TheScoringPathWritesTheCountsTheLineTheScoreAndTheClockTwice) {
  for (int i = 0; i < 4; ++i) Submit(u"1", u"2", u"3", u"4");  // score 97
  for (int i = 0; i < 127; ++i) game_.ClockTick();             // 2:07, four marks: 93
  board_.transcript.clear();                                   // the player wipes the four lines
  board_.writes.clear();
  Submit(u"0", u"5", u"7", u"9");
  const RecordingBoard::WriteSet expected = {{"Label17", u"0"},
                                             {"Label19", u"0"},
                                             {"Label1(0)", u"正确"},
                                             {"Label2(1)", u" "},
                                             {"Label3(0)", u"数字"},
                                             {"Label10", u" "},
                                             {"Label1(1)", u"次数"},
                                             {"Label2(1)", u"1"},
                                             {"Label10", u"3"},
                                             {"Label11", u"5"},
                                             {"transcript", u"键入0579正确1数字3次数5\r\n"},
                                             {"Label22", u"92"},
                                             {"Label17", u"2"},
                                             {"Label19", u"7"}};
  EXPECT_EQ(board_.WritesOtherThan(expected), "");
  EXPECT_EQ(CellsDiffer({{Cell::Label2_1, u"1"},
                         {Cell::Label10, u"3"},
                         {Cell::Label11, u"5"},
                         {Cell::Label17, u"2"},
                         {Cell::Label19, u"7"},
                         {Cell::Label22, u"92"}}),
            "")
      << "the counts, the clock as it stood and the score lowered by one";
}

TEST_F(SubmitGuessTest, AFirstTryWinSwitchesTheClockOnAndOffAndWritesTheWinFace) {
  board_.writes.clear();
  Submit(u"5", u"0", u"7", u"2");
  const RecordingBoard::WriteSet expected = {{"clock", u"on"},
                                             {"Label17", u"0"},
                                             {"Label19", u"0"},
                                             {"clock", u"off"},
                                             {"Label21", u"最终分数"},
                                             {"Label22", u"100"},
                                             {"transcript", u"正确!一共猜了1次 最终分数100分\r\n"},
                                             {"Label1(0)", u"答案"},
                                             {"Label2(1)", u"正"},
                                             {"Label3(0)", u"确"},
                                             {"Label10", u"！"},
                                             {"Label1(1)", u" "},
                                             {"Label11", u" "},
                                             {"Label13", u"正确答案"},
                                             {"Label17", u"0"},
                                             {"Label19", u"0"},
                                             {"Label6", u"5"},
                                             {"Label7", u"0"},
                                             {"Label8", u"7"},
                                             {"Label9", u"2"}};
  EXPECT_EQ(board_.WritesOtherThan(expected), "");
  EXPECT_EQ(CellsDiffer(testing::WonCells(u"5072", u"0", u"0", u"100")), "");
  EXPECT_FALSE(board_.clock_enabled);
}

TEST_F(SubmitGuessTest, OnlyTheFirstAcceptedGuessOfARoundSwitchesTheClockOn) {
  Submit(u" ", u" ", u" ", u" ");
  Submit(u"1", u"1", u"2", u"3");
  EXPECT_FALSE(board_.clock_enabled);
  Submit(u"1", u"2", u"3", u"4");
  EXPECT_TRUE(board_.clock_enabled);
  board_.writes.clear();
  Submit(u"1", u"2", u"3", u"4");
  for (const Write& w : board_.writes) EXPECT_NE(w.item, "clock");
  EXPECT_EQ(game_.State().TryCount, 2) << "the same entries again count another try";
}

TEST_F(SubmitGuessTest, NewLinesFollowThePlayersNotesWithNothingPutInFront) {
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
  board_.writes.clear();
  game_.StartRound();
  EXPECT_EQ(board_.Written().count(Write{"transcript", u""}), 1u)
      << "a new round replaces the text";
  EXPECT_EQ(board_.appended.size(), lines.size());
}

}  // namespace
}  // namespace kadrimo
