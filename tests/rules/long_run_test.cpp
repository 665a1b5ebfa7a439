// Long seeded random runs of mixed operations and player typing, with every
// invariant of the round and every report checked after every operation.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/conversions.h"
#include "rules/game.h"
#include "support/recording_board.h"
#include "support/scripted_random_source.h"
#include "support/watched_game.h"

namespace kadrimo {
namespace {

constexpr int kOperations = 1'000'000;
constexpr std::size_t kTranscriptLimit = 1024;  // units; a round start then keeps the run fast
constexpr std::int16_t kTop = 32767;

std::vector<std::u16string> OddTexts() {
  return {u" ",
          u"",
          u"  ",
          u"\u3000",
          u"\uFF15",
          u"\u3000\uFF13\u3000",
          u"\uFF0D\uFF11",
          u"\uFF17\uFF0E\uFF10",
          u" 4 ",
          u"\t7\r\n",
          u"+3",
          u"9.5",
          u"-0.5",
          u"0.5",
          u"2.5",
          u"4.4999999999999999999",
          u"10",
          u"-1",
          u"40000",
          u"-40000",
          u"32767",
          u"-32769",
          u"1e400",
          u"-1e400",
          u"1e-400",
          u"1e99999999999999999999",
          u"3e0",
          u"abc",
          u"nan",
          u"inf",
          u"0x5",
          u"1,0",
          std::u16string(1, char16_t{0xD800}),  // a lone surrogate
          u"\u0663",
          std::u16string(1000, u'9'),
          u"0." + std::u16string(1000, u'0') + u"5",
          u"5" + std::u16string(1000, u' ')};
}

std::vector<std::u16string> Notes() {
  return {
      u"我的笔记", u"note\r\n",      u"no line end",           u"\r", u"\n", u"\r\n\r\n", u"\r\n",
      u"",         u"正确!一共猜了", std::u16string(500, u'x')};
}

// What one operation reported, against what it wrote: a round start
// reports RoundStarted; a guess or a reveal reports one event and adds one
// line, with the round's values as they now stand; the other operations
// report nothing. Empty when all holds.
std::string CheckReports(Operation op, const testing::RecordingBoard& board, const RoundState& s) {
  const std::size_t expected =
      op == Operation::kClearEntries || op == Operation::kClockTick ? 0 : 1;
  if (board.reports.size() != expected) return "reported " + std::to_string(board.reports.size());
  if (expected == 0) return {};
  const RoundEvent& event = board.reports.front();
  const bool starts = std::holds_alternative<RoundStarted>(event);
  if (op == Operation::kLoadGame || op == Operation::kStartRound) {
    return starts ? "" : "a round start reported another event";
  }
  if (starts || board.appended.size() != 1) return "a guess or a reveal added no single line";
  if (const auto* scored = std::get_if<GuessScored>(&event)) {
    const GuessScored now{GuessOf(s), s.CorrectCount, s.DigitCount, s.TryCount, s.Score};
    if (!(*scored == now)) return "a scored guess reported other values than the round holds";
  }
  if (const auto* won = std::get_if<Won>(&event)) {
    if (!(*won == Won{s.TryCount, s.Score, CodeOf(s)})) return "a win reported other values";
  }
  return {};
}

// A game whose generator draws codes of its own, on a frozen clock.
class LongRunTest : public ::testing::Test {
 protected:
  // The next operation; the player's typing happens first. Without round
  // starts, the player wipes a long transcript instead.
  Operation Next() {
    if (pending_ticks_ > 0) {
      --pending_ticks_;
      return Operation::kClockTick;
    }
    if (board_.transcript.size() > kTranscriptLimit) {
      if (round_starts_) return Operation::kStartRound;
      board_.SetTranscript(u"");
    }
    if (Chance(0.03)) TypeNote();
    Operation op = Pick();
    while (!round_starts_ && op == Operation::kStartRound) op = Pick();
    return op;
  }

  // Runs `operations` of Next() through `watched`, checking every invariant
  // and every report after each, and counts how often the round reached its
  // far ends.
  void Run(WatchedGame& watched, int operations) {
    for (int n = 1; n <= operations; ++n) {
      const Operation op = Next();
      const bool was_in_play = game_.State().InPlay == kTrue;
      const std::string broken = watched.Run(op);
      ASSERT_EQ(broken, "") << "operation " << n << ", " << OperationName(op);
      ASSERT_EQ(CheckReports(op, board_, game_.State()), "")
          << "operation " << n << ", " << OperationName(op);
      const RoundState& s = game_.State();
      if (op == Operation::kSubmitGuess) {
        wins_ += was_in_play && s.InPlay == kFalse;
        guesses_at_try_limit_ += s.TryCount == kTop;
      }
      carries_at_minute_limit_ +=
          op == Operation::kClockTick && s.Minutes == kTop && s.Seconds == 0;
      ClearRecords();
    }
  }

  void ClearRecords() {
    board_.reports.clear();
    board_.appended.clear();
    board_.writes.clear();
  }

  Operation Pick() {
    switch (pick_(rng_)) {
      case 0:
        TypeEntries();
        return Operation::kSubmitGuess;
      case 1:
        TypeCode();
        return Operation::kSubmitGuess;
      case 2:
        return Operation::kClearEntries;
      case 3:
        return Operation::kStartRound;
      case 4:
        return Operation::kRevealAnswer;
      case 5:
        return Operation::kClockTick;
      default:  // a burst of ticks
        pending_ticks_ = UpTo(90);
        return Operation::kClockTick;
    }
  }

  // Mostly single digits, so that many guesses pass and score.
  void TypeEntries() {
    for (Entry entry : kEntries) {
      board_.SetEntryText(
          entry, Chance(0.8) ? IntToText(static_cast<std::int16_t>(UpTo(9))) : AnyOf(odd_texts_));
    }
  }

  // The code rotated by 0 to 3 places: a win, or four digits all misplaced.
  void TypeCode() {
    const RoundState& s = game_.State();
    const Digits code = CodeOf(s);
    const int shift = UpTo(3);
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
      board_.SetEntryText(kEntries[i], IntToText(code[(i + shift) % code.size()]));
    }
  }

  void TypeNote() {
    const std::u16string& note = AnyOf(notes_);
    board_.SetTranscript(Chance(0.8) ? board_.Transcript() + note : note);
  }

  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int UpTo(int high) { return std::uniform_int_distribution<int>(0, high)(rng_); }
  const std::u16string& AnyOf(const std::vector<std::u16string>& texts) {
    return texts[UpTo(static_cast<int>(texts.size()) - 1)];
  }

  std::mt19937 rng_{20261222};
  // Weights of the cases of Pick, in order.
  std::discrete_distribution<int> pick_{40, 3, 5, 1, 2, 40, 2};
  const std::vector<std::u16string> odd_texts_ = OddTexts();
  const std::vector<std::u16string> notes_ = Notes();
  int pending_ticks_ = 0;
  bool round_starts_ = true;
  int wins_ = 0;
  int guesses_at_try_limit_ = 0;
  int carries_at_minute_limit_ = 0;
  testing::RecordingBoard board_;
  testing::ScriptedRandomSource random_;
  Game game_{board_, random_};
};

TEST_F(LongRunTest, AMillionMixedOperationsKeepEveryInvariantOfTheRound) {
  WatchedGame watched(game_, board_);
  ASSERT_EQ(watched.Run(Operation::kLoadGame), "");
  ClearRecords();
  ASSERT_NO_FATAL_FAILURE(Run(watched, kOperations));
  EXPECT_GT(wins_, 0) << "the mix must keep winning rounds, or the run proves little";
}

// The far ends of one round, reached by playing it: wrong guesses to three
// tries below the limit and the clock to the last minute but one, watched
// from the round's first guess on; then mixed operations with no new round,
// so that guesses meet the try limit and the clock carries at the minute
// limit, in play and once the round is over.
TEST_F(LongRunTest, AtTheFarEndsOfARoundEveryInvariantStillHolds) {
  WatchedGame watched(game_, board_);
  ASSERT_EQ(watched.Run(Operation::kLoadGame), "");
  const Digits code = CodeOf(game_.State());
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    board_.SetEntryText(kEntries[i], IntToText(code[(i + 1) % code.size()]));  // all misplaced
  }
  ASSERT_EQ(watched.Run(Operation::kSubmitGuess), "");
  while (game_.State().TryCount < kTop - 3) {
    game_.SubmitGuess();
    board_.SetTranscript(u"");
    ClearRecords();
  }
  while (game_.State().Minutes < kTop - 1) {
    game_.ClockTick();
    ClearRecords();
  }
  ASSERT_EQ(watched.Run(Operation::kClockTick), "");
  ClearRecords();
  round_starts_ = false;
  ASSERT_NO_FATAL_FAILURE(Run(watched, kOperations / 5));
  EXPECT_GT(guesses_at_try_limit_, 0);
  EXPECT_GT(carries_at_minute_limit_, 0);
}

}  // namespace
}  // namespace kadrimo
