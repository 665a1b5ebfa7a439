// What each thing the player does comes to: the events reported, the line
// the transcript gains, the clock switch and the cells the player reads.
#include "rules/round_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace kadrimo {
namespace {

using testing::GameFixture;

// One thing the player does.
using Step = std::function<void(Game&, testing::RecordingBoard&)>;

// The closure copies the four pointers, not the text behind them, so each argument must outlive
// the returned Step; the string literals passed in this file do. Nothing is entered until the Step
// runs.
Step Guess(const char16_t* a, const char16_t* b, const char16_t* c, const char16_t* d) {
  return [=](Game& game, testing::RecordingBoard& board) {
    board.SetEntries(a, b, c, d);
    game.SubmitGuess();
  };
}
const Step kStart = [](Game& game, testing::RecordingBoard&) { game.StartRound(); };
const Step kClear = [](Game& game, testing::RecordingBoard&) { game.ClearEntries(); };
const Step kReveal = [](Game& game, testing::RecordingBoard&) { game.RevealAnswer(); };
const Step kTick = [](Game& game, testing::RecordingBoard&) { game.ClockTick(); };
const Step kWin = Guess(u"5", u"0", u"7", u"2");
// Against 5 0 7 2 this guess holds one digit of the code, the 2, and in the wrong place, so it
// counts 0 correct and 1 digit. It passes the range and repeat checks, so it is a counted try
// while a round is in play.
const Step kWrong = Guess(u"1", u"2", u"3", u"4");

// Takes the steps by value, so the caller's list stays as it was; zero ticks returns it unchanged.
// kTick is copied here while kAt1m05 is being initialised, so kTick must stay defined above that
// constant.
std::vector<Step> AndTicks(std::vector<Step> steps, int ticks) {
  steps.insert(steps.end(), ticks, kTick);
  return steps;
}
// A wrong guess, then the clock run to 1:05 (two points off: 98).
const std::vector<Step> kAt1m05 = AndTicks({kWrong}, 65);
// Works on its own copy, so kAt1m05 can be extended by several rows without one row's extra step
// reaching another.
std::vector<Step> Then(std::vector<Step> steps, const Step& step) {
  steps.push_back(step);
  return steps;
}

// The lines as the player reads them, code point by code point where a
// look-alike mark is easy to mistype: the ASCII ones escaped, the
// full-width and curly ones escaped.
const std::u16string kRestartLine = u"请点击\u201C重新开始\u201D按钮进行初始化\uFF01";
const std::u16string kRevealLine = u"您由于看答案\uFF0C本轮分数0分\u002C游戏结束\uFF01";
// The first literal meets a std::u16string because two character pointers cannot be added; from
// there on each + appends. WinLine(u"2", u"98") ends in 2次, an ASCII space and 最终分数98分.
std::u16string WinLine(const char16_t* tries, const char16_t* score) {
  return u"正确\u0021一共猜了" + std::u16string(tries) + u"次\u0020最终分数" + score + u"分";
}

// After `before`, in a round whose code is 5 0 7 2, `act` reports `reports`
// and adds `line` (none where nullopt) to the transcript; the clock is then
// on or off, and `cells` show their texts.
struct OutcomeCase {
  // Becomes the last part of the test's name through the lambda at the foot of the table, so it
  // must be unique and hold only ASCII letters, digits or underscores.
  const char* name;
  std::vector<Step> before;
  Step act;
  std::vector<RoundEvent> reports;
  std::optional<std::u16string> line;
  bool clock_on;
  // Just the cells listed are checked, so an empty list checks none.
  testing::CellTexts cells;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class RoundEventTest : public GameFixture<::testing::TestWithParam<OutcomeCase>> {};

TEST_P(RoundEventTest, EachOutcomeIsReportedAndWrittenAsThePlayerReadsIt) {
  const OutcomeCase& c = GetParam();
  for (const Step& step : c.before) step(game_, board_);
  // The reports and lines of the steps in `before` are dropped so that the act's own stand alone,
  // while the transcript is kept and copied after those steps, because the new line has to follow
  // the old text.
  board_.reports.clear();
  board_.appended.clear();
  const std::u16string before = board_.transcript;
  c.act(game_, board_);
  EXPECT_EQ(board_.reports, c.reports);
  std::vector<std::string> lines;
  for (const std::u16string& line : board_.appended) lines.push_back(Quoted(line));
  if (c.line) {
    EXPECT_EQ(lines, std::vector<std::string>{Quoted(*c.line)});
    EXPECT_EQ(Quoted(board_.transcript), Quoted(before + *c.line + u"\r\n"));
  } else {
    // The transcript is not compared here, since a new round empties it instead of adding a line.
    EXPECT_EQ(lines, std::vector<std::string>{});
  }
  EXPECT_EQ(board_.clock_enabled, c.clock_on);
  EXPECT_EQ(CellsDiffer(c.cells), "");
}

// The scores follow from 101 at the start of a round: a wrong guess takes one point and so does
// each half-minute mark. In AWrongGuessAfterHalfAMinute that is 101 to 100 for 1234, 99 at tick 30
// and 98 for 2057. A win keeps the score as it stood, so two wrong guesses and a win give 99, but
// a win at the first try gives 100. The digit count includes the digits in the right place: 2057
// against 5072 has only the 0 in place, yet all four digits occur, hence 1 and 4.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundEventTest,
    ::testing::ValuesIn(std::vector<OutcomeCase>{
        {"ANewRound", {kWrong}, kStart, {RoundStarted{}}, std::nullopt, false, {}},
        {"AllBlank",
         {},
         Guess(u" ", u" ", u" ", u" "),
         {Refused{Refusal::kBlank}},
         u"请勿空白",
         false,
         {}},
        {"OutOfRangeWithAGraveAccentAndAnIdeographicFullStop",
         {},
         Guess(u"10", u"1", u"2", u"3"),
         {Refused{Refusal::kRange}},
         u"请在每个框内输入0\u00609的整数\u3002",
         false,
         {}},
        {"ARepeat",
         {},
         Guess(u"1", u"1", u"2", u"3"),
         {Refused{Refusal::kRepeat}},
         u"数字不可重复",
         false,
         {}},
        {"TheFirstWrongGuessLeaves100",
         {},
         Guess(u"0", u"5", u"7", u"9"),
         {GuessScored{{0, 5, 7, 9}, 1, 3, 1, 100}},
         u"键入0579正确1数字3次数1",
         true,
         {{Cell::Label2_1, u"1"}, {Cell::Label10, u"3"}, {Cell::Label22, u"100"}}},
        {"AWrongGuessAfterHalfAMinute",
         AndTicks({kWrong}, 30),
         Guess(u"2", u"0", u"5", u"7"),
         {GuessScored{{2, 0, 5, 7}, 1, 4, 2, 98}},
         u"键入2057正确1数字4次数2",
         true,
         {{Cell::Label11, u"2"}, {Cell::Label22, u"98"}}},
        {"AWinAtTheFirstTryWithAnAsciiMarkAndASpace",
         {},
         kWin,
         {Won{1, 100, {5, 0, 7, 2}}},
         WinLine(u"1", u"100"),
         false,
         {{Cell::Label10, u"\uFF01"}, {Cell::Label13, u"正确答案"}}},
        {"AWinAtTheThirdTry",
         {kWrong, Guess(u"0", u"5", u"7", u"9")},
         kWin,
         {Won{3, 99, {5, 0, 7, 2}}},
         WinLine(u"3", u"99"),
         false,
         {{Cell::Label22, u"99"}}},
        {"AWrongGuessAfterAWinShowsTheClockAtZeroUnderTheWinFace",
         Then(kAt1m05, kWin),
         kWrong,
         {Refused{Refusal::kRoundOver}},
         kRestartLine,
         false,
         {{Cell::Label17, u"0"}, {Cell::Label19, u"0"}, {Cell::Label1_0, u"答案"}}},
        {"TheCodeAfterAWinWinsAgainAndCountsNothing",
         Then(kAt1m05, kWin),
         kWin,
         {Won{2, 98, {5, 0, 7, 2}}},
         WinLine(u"2", u"98"),
         false,
         {{Cell::Label17, u"1"}, {Cell::Label19, u"5"}, {Cell::Label22, u"98"}}},
        {"GivingUpWithAFullWidthCommaThenAnAsciiOne",
         {kWrong},
         kReveal,
         {GaveUp{{5, 0, 7, 2}}},
         kRevealLine,
         false,
         {{Cell::Label6, u"5"}, {Cell::Label9, u"2"}, {Cell::Label22, u"0"}}},
        {"AWrongGuessAfterGivingUpShowsTheClockAtZero",
         Then(kAt1m05, kReveal),
         kWrong,
         {Refused{Refusal::kRoundOver}},
         kRestartLine,
         false,
         {{Cell::Label17, u"0"}, {Cell::Label19, u"0"}}},
        {"AWrongGuessAfterGivingUpBeforeAnyGuessSwitchesTheClockOn",
         {kReveal},
         kWrong,
         {Refused{Refusal::kRoundOver}},
         kRestartLine,
         true,
         {{Cell::Label17, u"0"}, {Cell::Label19, u"0"}}},
        {"TheCodeAfterGivingUpBeforeAnyGuessWinsWithNoTryAndNoPoint",
         {kReveal},
         kWin,
         {Won{0, 0, {5, 0, 7, 2}}},
         WinLine(u"0", u"0"),
         false,
         {{Cell::Label21, u"最终分数"}, {Cell::Label22, u"0"}}},
        {"TheCodeSwitchesOffTheClockAWrongGuessSwitchedOnAfterGivingUp",
         {kReveal, kWrong},
         kWin,
         {Won{0, 0, {5, 0, 7, 2}}},
         WinLine(u"0", u"0"),
         false,
         {}},
        {"ARefusalAfterGivingUp",
         {kReveal},
         Guess(u" ", u" ", u" ", u" "),
         {Refused{Refusal::kBlank}},
         u"请勿空白",
         false,
         {}},
        {"ClearingTheEntries",
         {kWrong},
         kClear,
         {},
         std::nullopt,
         true,
         {{Cell::Label2_1, u" "}, {Cell::Label11, u"1"}}},
        {"ATickAtAMark",
         AndTicks({kWrong}, 29),
         kTick,
         {},
         std::nullopt,
         true,
         {{Cell::Label19, u"30"}, {Cell::Label22, u"99"}}},
    }),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kadrimo
