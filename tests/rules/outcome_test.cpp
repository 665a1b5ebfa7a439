// What each thing the player does comes to: the events reported, the line
// the transcript gains, the clock switch, what the cells and the entries
// show at the end, and the guess the rules read from the entries. What an
// operation writes shows only once it has returned, so its outcome is the
// board it leaves.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "support/game_fixture.h"

namespace kadrimo {
namespace {

using testing::GameFixture;

// One thing the player does.
using Step = std::function<void(Game&, testing::RecordingBoard&)>;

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
const Step kWrong = Guess(u"1", u"2", u"3", u"4");  // correct 0, shared 1
const Step kNote = [](Game&, testing::RecordingBoard& board) { board.transcript += u"我的笔记"; };

// What the player types into the four boxes before pressing 确定.
struct Typed {
  std::array<std::u16string, kEntryCount> entries;
};
Typed Type(const char16_t* a, const char16_t* b, const char16_t* c, const char16_t* d) {
  return {{a, b, c, d}};
}
// The act of a case: a guess typed and submitted, or another step.
using Act = std::variant<Typed, Step>;

std::vector<Step> AndTicks(std::vector<Step> steps, int ticks) {
  steps.insert(steps.end(), ticks, kTick);
  return steps;
}
const Typed kTheCode = Type(u"5", u"0", u"7", u"2");
const Typed kAWrongGuess = Type(u"1", u"2", u"3", u"4");
// A wrong guess, then the clock run to 1:05 (two points off: 98).
const std::vector<Step> kAt1m05 = AndTicks({kWrong}, 65);
std::vector<Step> Then(std::vector<Step> steps, const Step& step) {
  steps.push_back(step);
  return steps;
}

// The lines as the player reads them, code point by code point where a
// look-alike mark is easy to mistype: the ASCII ones escaped, the
// full-width and curly ones escaped.
const std::u16string kRangeLine = u"请在每个框内输入0\u00609的整数\u3002";
const std::u16string kRestartLine = u"请点击\u201C重新开始\u201D按钮进行初始化\uFF01";
const std::u16string kRevealLine = u"您由于看答案\uFF0C本轮分数0分\u002C游戏结束\uFF01";
std::u16string WinLine(const char16_t* tries, const char16_t* score) {
  return u"正确\u0021一共猜了" + std::u16string(tries) + u"次\u0020最终分数" + score + u"分";
}

// The first accepted guess of a round, scored: its counts, the try count 1,
// the clock shown at 0:00 and the score 100.
testing::CellTexts FirstScored(const char16_t* correct, const char16_t* shared) {
  return {{Cell::Label2_1, correct}, {Cell::Label10, shared}, {Cell::Label11, u"1"},
          {Cell::Label17, u"0"},     {Cell::Label19, u"0"},   {Cell::Label22, u"100"}};
}

// What an act sets back besides the cells: nothing, the four entries (to
// " "), or the whole round (the entries, and the transcript emptied).
enum class Resets { kNothing, kEntries, kRound };

// After `before`, played from the start of a round whose code is 5 0 7 2,
// `act` reports `reports` and adds `line` (none where nullopt) to the
// transcript; the clock is then on or off; `cells` show their texts and
// every other cell keeps the text it had; the entries stay as the player
// left them unless the act resets them. Where the act reads the entries,
// `guess_read` is what Guess1 to Guess4 hold afterwards.
struct OutcomeCase {
  const char* name;
  std::vector<Step> before;
  Act act;
  std::vector<RoundEvent> reports;
  std::optional<std::u16string> line;
  bool clock_on;
  testing::CellTexts cells;
  std::optional<Digits> guess_read = std::nullopt;
  Resets resets = Resets::kNothing;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class OutcomeTest : public GameFixture<::testing::TestWithParam<OutcomeCase>> {
 protected:
  // Every cell with the text it shows now, `changed` put in.
  testing::CellTexts NowWith(const testing::CellTexts& changed) const {
    testing::CellTexts all;
    for (std::size_t i = 0; i < kCellCount; ++i) {
      const Cell cell = static_cast<Cell>(i);
      all.emplace_back(cell, board_.CellText(cell));
    }
    for (const auto& [cell, text] : changed) all[Index(cell)].second = text;
    return all;
  }
};

TEST_P(OutcomeTest, EachOutcomeIsReportedAndShownAsThePlayerReadsIt) {
  const OutcomeCase& c = GetParam();
  for (const Step& step : c.before) step(game_, board_);
  const Typed* typed = std::get_if<Typed>(&c.act);
  if (typed != nullptr) board_.entries = typed->entries;
  board_.reports.clear();
  const testing::CellTexts cells = NowWith(c.cells);
  std::u16string transcript = c.resets == Resets::kRound ? u"" : board_.transcript;
  if (c.line) transcript += *c.line + u"\r\n";
  auto entries = board_.entries;
  if (c.resets != Resets::kNothing) entries.fill(u" ");
  if (typed != nullptr) {
    game_.SubmitGuess();
  } else {
    std::get<Step>(c.act)(game_, board_);
  }
  EXPECT_EQ(board_.reports, c.reports);
  EXPECT_EQ(Quoted(board_.transcript), Quoted(transcript));
  EXPECT_EQ(board_.clock_enabled, c.clock_on);
  EXPECT_EQ(CellsDiffer(cells), "");
  EXPECT_EQ(board_.entries, entries) << "the entries stay as the player left them";
  if (c.guess_read) {
    EXPECT_EQ(GuessOf(game_.State()), *c.guess_read);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeTest,
    ::testing::ValuesIn(std::vector<OutcomeCase>{
        // Starting, clearing, ticking.
        {"ANewRoundDiscardsTheNotesAndShowsAFreshRound",
         {kWrong, kNote},
         kStart,
         {RoundStarted{}},
         std::nullopt,
         false,
         testing::FreshRoundCells(),
         std::nullopt,
         Resets::kRound},
        {"ClearingTheEntriesKeepsTheTryCountAndTheClock",
         {kWrong},
         kClear,
         {},
         std::nullopt,
         true,
         {{Cell::Label2_1, u" "}, {Cell::Label10, u" "}},
         std::nullopt,
         Resets::kEntries},
        {"ClearingTheEntriesAfterAWinPutsBackTheResultRowAndBlanksTheCode",
         {kWrong, kWin},
         kClear,
         {},
         std::nullopt,
         false,
         {{Cell::Label1_0, u"正确"},
          {Cell::Label2_1, u" "},
          {Cell::Label3_0, u"数字"},
          {Cell::Label10, u" "},
          {Cell::Label1_1, u"次数"},
          {Cell::Label11, u"2"},
          {Cell::Label13, u" "},
          {Cell::Label6, u" "},
          {Cell::Label7, u" "},
          {Cell::Label8, u" "},
          {Cell::Label9, u" "}},
         std::nullopt,
         Resets::kEntries},
        {"ATickAtAMark",
         AndTicks({kWrong}, 29),
         kTick,
         {},
         std::nullopt,
         true,
         {{Cell::Label19, u"30"}, {Cell::Label22, u"99"}}},

        // The entries as the rules read them, at the start of the round.
        {"FourBlanksAreRefused",
         {},
         Type(u" ", u" ", u" ", u" "),
         {Refused{Refusal::kBlank}},
         u"请勿空白",
         false,
         {}},
        // Kept on purpose: an emptied box reads as 0, as players are told,
        // and only four blank boxes bring 请勿空白.
        {"FourEmptyEntriesReadAsZerosThatRepeat",
         {},
         Type(u"", u"", u"", u""),
         {Refused{Refusal::kRepeat}},
         u"数字不可重复",
         false,
         {},
         Digits{0, 0, 0, 0}},
        {"TwoSpacesReadAsZero",
         {},
         Type(u"  ", u"1", u"2", u"3"),
         {GuessScored{{0, 1, 2, 3}, 0, 2, 1, 100}},
         u"键入0123正确0数字2次数1",
         true,
         FirstScored(u"0", u"2"),
         Digits{0, 1, 2, 3}},
        {"OneBlankAmongDigitsReadsAsZero",
         {},
         Type(u" ", u"1", u"2", u"3"),
         {GuessScored{{0, 1, 2, 3}, 0, 2, 1, 100}},
         u"键入0123正确0数字2次数1",
         true,
         FirstScored(u"0", u"2"),
         Digits{0, 1, 2, 3}},
        {"TwoBlanksAmongDigitsAreARepeatedZero",
         {},
         Type(u" ", u" ", u"1", u"2"),
         {Refused{Refusal::kRepeat}},
         u"数字不可重复",
         false,
         {},
         Digits{0, 0, 1, 2}},
        {"ADigitRepeatedApartIsARepeat",
         {},
         Type(u"1", u"2", u"3", u"1"),
         {Refused{Refusal::kRepeat}},
         u"数字不可重复",
         false,
         {},
         Digits{1, 2, 3, 1}},
        {"ValuesThatRoundAlikeRepeat",
         {},
         Type(u"3", u"3.4", u"1", u"2"),
         {Refused{Refusal::kRepeat}},
         u"数字不可重复",
         false,
         {},
         Digits{3, 3, 1, 2}},
        {"TheFirstWrongGuessLeaves100",
         {},
         Type(u"0", u"5", u"7", u"9"),
         {GuessScored{{0, 5, 7, 9}, 1, 3, 1, 100}},
         u"键入0579正确1数字3次数1",
         true,
         FirstScored(u"1", u"3"),
         Digits{0, 5, 7, 9}},
        {"FullWidthDigitsAndSpacesReadAsDigits",
         {},
         Type(u"\uFF10", u"\uFF15", u" 7", u"9\u3000"),
         {GuessScored{{0, 5, 7, 9}, 1, 3, 1, 100}},
         u"键入0579正确1数字3次数1",
         true,
         FirstScored(u"1", u"3"),
         Digits{0, 5, 7, 9}},
        {"HalvesRoundToEven",
         {},
         Type(u"2.5", u"3.5", u"9.4", u"0"),
         {GuessScored{{2, 4, 9, 0}, 0, 2, 1, 100}},
         u"键入2490正确0数字2次数1",
         true,
         FirstScored(u"0", u"2"),
         Digits{2, 4, 9, 0}},
        {"SixAndAHalfRoundsToSix",
         {},
         Type(u"5", u"0", u"6.5", u"2"),
         {GuessScored{{5, 0, 6, 2}, 3, 3, 1, 100}},
         u"键入5062正确3数字3次数1",
         true,
         FirstScored(u"3", u"3"),
         Digits{5, 0, 6, 2}},
        // Kept on purpose: the line as players have always read it, which
        // kept transcripts match character for character.
        {"OutOfRangeWithAGraveAccentAndAnIdeographicFullStop",
         {},
         Type(u"10", u"1", u"2", u"3"),
         {Refused{Refusal::kRange}},
         kRangeLine,
         false,
         {},
         Digits{10, 1, 2, 3}},
        {"NineAndAHalfRoundsToTenOutOfRange",
         {},
         Type(u"9.5", u"1", u"2", u"3"),
         {Refused{Refusal::kRange}},
         kRangeLine,
         false,
         {},
         Digits{10, 1, 2, 3}},
        {"MinusOneIsOutOfRange",
         {},
         Type(u"-1", u"1", u"2", u"3"),
         {Refused{Refusal::kRange}},
         kRangeLine,
         false,
         {},
         Digits{-1, 1, 2, 3}},
        {"OutOfRangeIsToldBeforeARepeat",
         {},
         Type(u"10", u"1", u"1", u"2"),
         {Refused{Refusal::kRange}},
         kRangeLine,
         false,
         {},
         Digits{10, 1, 1, 2}},
        {"ALargeNumberStopsAtTheTopOutOfRange",
         {},
         Type(u"40000", u"1", u"2", u"3"),
         {Refused{Refusal::kRange}},
         kRangeLine,
         false,
         {},
         Digits{32767, 1, 2, 3}},
        {"TextReadsAsTheBottomOutOfRange",
         {},
         Type(u"abc", u"1", u"2", u"3"),
         {Refused{Refusal::kRange}},
         kRangeLine,
         false,
         {},
         Digits{-32768, 1, 2, 3}},
        {"AnOverflowingNumberStopsAtTheTopOutOfRange",
         {},
         Type(u"1e400", u"1", u"2", u"3"),
         {Refused{Refusal::kRange}},
         kRangeLine,
         false,
         {},
         Digits{32767, 1, 2, 3}},
        {"AWinAtTheFirstTryWithAnAsciiMarkAndASpace",
         {},
         kTheCode,
         {Won{1, 100, {5, 0, 7, 2}}},
         WinLine(u"1", u"100"),
         false,
         testing::WonCells(u"5072", u"0", u"0", u"100"),
         Digits{5, 0, 7, 2}},
        {"ValuesThatRoundToTheCodeWin",
         {},
         Type(u"5.0", u"0.4", u"7.4", u"2"),
         {Won{1, 100, {5, 0, 7, 2}}},
         WinLine(u"1", u"100"),
         false,
         testing::WonCells(u"5072", u"0", u"0", u"100"),
         Digits{5, 0, 7, 2}},

        // Later in a round.
        {"AWrongGuessAfterHalfAMinute",
         AndTicks({kWrong}, 30),
         Type(u"2", u"0", u"5", u"7"),
         {GuessScored{{2, 0, 5, 7}, 1, 4, 2, 98}},
         u"键入2057正确1数字4次数2",
         true,
         {{Cell::Label2_1, u"1"},
          {Cell::Label10, u"4"},
          {Cell::Label11, u"2"},
          {Cell::Label22, u"98"}}},
        {"AScoredGuessLeavesTheClockShowingTheTimeItReached",
         AndTicks(std::vector<Step>(4, kWrong), 127),  // score 97, then four marks by 2:07
         Type(u"0", u"5", u"7", u"9"),
         {GuessScored{{0, 5, 7, 9}, 1, 3, 5, 92}},
         u"键入0579正确1数字3次数5",
         true,
         {{Cell::Label2_1, u"1"},
          {Cell::Label10, u"3"},
          {Cell::Label11, u"5"},
          {Cell::Label22, u"92"}}},
        {"AWinAtTheThirdTry",
         {kWrong, Guess(u"0", u"5", u"7", u"9")},
         kTheCode,
         {Won{3, 99, {5, 0, 7, 2}}},
         WinLine(u"3", u"99"),
         false,
         testing::WonCells(u"5072", u"0", u"0", u"99")},

        // Once the round is over.
        {"AWrongGuessAfterAWinShowsTheClockAtZeroUnderTheWinFace",
         Then(kAt1m05, kWin),
         kAWrongGuess,
         {Refused{Refusal::kRoundOver}},
         kRestartLine,
         false,
         {{Cell::Label17, u"0"}, {Cell::Label19, u"0"}}},
        // Kept on purpose: the code entered again shows the result again,
        // and the last win line still gives the round's own score.
        {"TheCodeAfterAWinWinsAgainAndCountsNothing",
         Then(kAt1m05, kWin),
         kTheCode,
         {Won{2, 98, {5, 0, 7, 2}}},
         WinLine(u"2", u"98"),
         false,
         {}},
        {"GivingUpBeforeTheFirstGuessShowsTheCodeWithoutACaption",
         {},
         kReveal,
         {GaveUp{{5, 0, 7, 2}}},
         kRevealLine,
         false,
         {{Cell::Label6, u"5"},
          {Cell::Label7, u"0"},
          {Cell::Label8, u"7"},
          {Cell::Label9, u"2"},
          {Cell::Label22, u"0"}}},
        {"GivingUpWithAFullWidthCommaThenAnAsciiOne",
         {kWrong},
         kReveal,
         {GaveUp{{5, 0, 7, 2}}},
         kRevealLine,
         false,
         {{Cell::Label6, u"5"},
          {Cell::Label7, u"0"},
          {Cell::Label8, u"7"},
          {Cell::Label9, u"2"},
          {Cell::Label22, u"0"}}},
        // Kept on purpose: a guess after the end shows the clock back at 0,
        // as players know it, not the finished round's time.
        {"AWrongGuessAfterGivingUpShowsTheClockAtZero",
         Then(kAt1m05, kReveal),
         kAWrongGuess,
         {Refused{Refusal::kRoundOver}},
         kRestartLine,
         false,
         {{Cell::Label17, u"0"}, {Cell::Label19, u"0"}}},
        // Kept on purpose: guesses after giving up at once are timed as a
        // round's are, each of them a first guess.
        {"AWrongGuessAfterGivingUpBeforeAnyGuessSwitchesTheClockOn",
         {kReveal},
         kAWrongGuess,
         {Refused{Refusal::kRoundOver}},
         kRestartLine,
         true,
         {{Cell::Label17, u"0"}, {Cell::Label19, u"0"}}},
        {"TheCodeAfterGivingUpBeforeAnyGuessWinsWithNoTryAndNoPoint",
         {kReveal},
         kTheCode,
         {Won{0, 0, {5, 0, 7, 2}}},
         WinLine(u"0", u"0"),
         false,
         testing::WonCells(u"5072", u"0", u"0", u"0")},
        {"TheCodeSwitchesOffTheClockAWrongGuessSwitchedOnAfterGivingUp",
         {kReveal, kWrong},
         kTheCode,
         {Won{0, 0, {5, 0, 7, 2}}},
         WinLine(u"0", u"0"),
         false,
         testing::WonCells(u"5072", u"0", u"0", u"0")},
        {"ARefusalAfterGivingUp",
         {kReveal},
         Type(u" ", u" ", u" ", u" "),
         {Refused{Refusal::kBlank}},
         u"请勿空白",
         false,
         {}},
    }),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kadrimo
