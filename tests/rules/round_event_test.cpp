#include "rules/round_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/event_line.h"
#include "support/game_fixture.h"

namespace kadrimo {
namespace {

using testing::GameFixture;
using testing::LineOf;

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

std::vector<Step> AndTicks(std::vector<Step> steps, int ticks) {
  steps.insert(steps.end(), ticks, kTick);
  return steps;
}

// After `before`, in a round whose code is 5 0 7 2, `act` reports `reports`.
struct ReportCase {
  const char* what;
  std::vector<Step> before;
  Step act;
  std::vector<RoundEvent> reports;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.what; }

class RoundEventTest : public GameFixture<::testing::TestWithParam<ReportCase>> {};

TEST_P(RoundEventTest, EachOutcomeIsReportedOnceWithTheValuesItsLineShows) {
  const ReportCase& c = GetParam();
  SetCode(5, 0, 7, 2);
  for (const Step& step : c.before) step(game_, board_);
  board_.reports.clear();
  board_.appended.clear();
  c.act(game_, board_);
  EXPECT_EQ(board_.reports, c.reports);
  std::vector<std::u16string> lines;
  for (const RoundEvent& event : board_.reports) {
    if (auto line = LineOf(event)) lines.push_back(*line);
  }
  EXPECT_EQ(lines, board_.appended) << "a reported event's line is the line the transcript gained";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundEventTest,
    ::testing::ValuesIn(std::vector<ReportCase>{
        {"a new round", {Guess(u"1", u"2", u"3", u"4")}, kStart, {RoundStarted{}}},
        {"all blank", {}, Guess(u" ", u" ", u" ", u" "), {Refused{Refusal::kBlank}}},
        {"out of range", {}, Guess(u"10", u"1", u"2", u"3"), {Refused{Refusal::kRange}}},
        {"a repeat", {}, Guess(u"1", u"1", u"2", u"3"), {Refused{Refusal::kRepeat}}},
        {"the first wrong guess leaves 100",
         {},
         Guess(u"0", u"5", u"7", u"9"),
         {GuessScored{{0, 5, 7, 9}, 1, 3, 1, 100}}},
        {"a wrong guess after half a minute",
         AndTicks({Guess(u"1", u"2", u"3", u"4")}, 30),
         Guess(u"2", u"0", u"5", u"7"),
         {GuessScored{{2, 0, 5, 7}, 1, 4, 2, 98}}},
        {"a win at the first try", {}, Guess(u"5", u"0", u"7", u"2"), {Won{1, 100, {5, 0, 7, 2}}}},
        {"a win at the third try",
         {Guess(u"1", u"2", u"3", u"4"), Guess(u"0", u"5", u"7", u"9")},
         Guess(u"5", u"0", u"7", u"2"),
         {Won{3, 99, {5, 0, 7, 2}}}},
        {"a wrong guess after a win",
         {Guess(u"5", u"0", u"7", u"2")},
         Guess(u"1", u"2", u"3", u"4"),
         {Refused{Refusal::kRoundOver}}},
        {"the code again after a win",
         {Guess(u"5", u"0", u"7", u"2")},
         Guess(u"5", u"0", u"7", u"2"),
         {Won{1, 100, {5, 0, 7, 2}}}},
        {"giving up", {Guess(u"1", u"2", u"3", u"4")}, kReveal, {GaveUp{{5, 0, 7, 2}}}},
        {"the code after giving up",
         {kReveal},
         Guess(u"5", u"0", u"7", u"2"),
         {Won{0, 0, {5, 0, 7, 2}}}},
        {"a refusal after giving up",
         {kReveal},
         Guess(u" ", u" ", u" ", u" "),
         {Refused{Refusal::kBlank}}},
        {"clearing the entries", {Guess(u"1", u"2", u"3", u"4")}, kClear, {}},
        {"a tick at a mark", AndTicks({Guess(u"1", u"2", u"3", u"4")}, 29), kTick, {}},
    }));

}  // namespace
}  // namespace kadrimo
