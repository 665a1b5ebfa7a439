/*
 * Drives a game one operation at a time and reports the first broken rule as a sentence, or an
 * empty string when none is broken. Run copies the transcript, performs the operation, renews the
 * remembered code after a round start, then checks the transcript and after it the state. The two
 * checks share accepted_, which the transcript check may set and the state check reads to choose
 * the score's upper limit.
 */
#include "support/watched_game.h"

#include <algorithm>
#include <cstring>

#include "rules/round_state.h"
#include "rules/texts.h"

namespace kadrimo {
namespace {

// Both bounds are inclusive. A value of 60 for Seconds with bounds 0 and 59 gives "Seconds is 60,
// outside 0..59".
std::string Range(const char* field, int value, int low, int high) {
  if (value >= low && value <= high) return {};
  return std::string(field) + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
         ".." + std::to_string(high);
}

bool IsRefusal(std::u16string_view line) {
  for (std::u16string_view message :
       {texts::kBlankMessage, texts::kRangeMessage, texts::kRepeatMessage}) {
    // The length and the message are compared but not the line end itself, which CheckTranscript
    // has already verified through IsOneLine.
    if (line.size() == message.size() + texts::kLineEnd.size() && line.starts_with(message))
      return true;
  }
  return false;
}

// memcmp rather than the unit-by-unit loop of char_traits<char16_t>, which
// took most of the fuzzer's time once transcripts grew long.
bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() &&
         std::memcmp(text.data(), prefix.data(), prefix.size() * sizeof(char16_t)) == 0;
}

// Exactly one CR LF, at the end, after some text.
bool IsOneLine(std::u16string_view added) {
  // The first line end found must also be the last: "ab\r\n" has it at 2 = 4 - 2 and passes, while
  // "a\r\nb\r\n" has it at 1, not 4, and fails.
  return added.size() > texts::kLineEnd.size() && added.ends_with(texts::kLineEnd) &&
         added.find(texts::kLineEnd) == added.size() - texts::kLineEnd.size();
}

}  // namespace

std::string_view OperationName(Operation op) {
  switch (op) {
    case Operation::kLoadGame:
      return "LoadGame";
    case Operation::kStartRound:
      return "StartRound";
    case Operation::kClearEntries:
      return "ClearEntries";
    case Operation::kSubmitGuess:
      return "SubmitGuess";
    case Operation::kRevealAnswer:
      return "RevealAnswer";
    case Operation::kClockTick:
      return "ClockTick";
  }
  return "?";
}

// A try counted means a guess was accepted.
WatchedGame::WatchedGame(Game& game, const Board& board)
    : game_(game),
      board_(board),
      code_(CodeOf(game.State())),
      accepted_(game.State().TryCount > 0) {}

std::string WatchedGame::Run(Operation op) {
  // Copied before the call, so it includes what the player typed since the last operation and is
  // not affected by the operation itself.
  const std::u16string before = board_.Transcript();
  Call(op);
  if (op == Operation::kLoadGame || op == Operation::kStartRound) {
    // A round start may draw a different code, so the snapshot is renewed before CheckState;
    // otherwise CheckCode would report the new code as a change within the round.
    code_ = CodeOf(game_.State());
    accepted_ = false;
  }
  // This must come before CheckState: a guess that has just been accepted sets accepted_ here, and
  // the score is then measured against kTopScore instead of kFreshScore.
  std::string broken = CheckTranscript(op, before, board_.Transcript());
  return broken.empty() ? CheckState() : broken;
}

void WatchedGame::Call(Operation op) {
  switch (op) {
    case Operation::kLoadGame:
      return game_.LoadGame();
    case Operation::kStartRound:
      return game_.StartRound();
    case Operation::kClearEntries:
      return game_.ClearEntries();
    case Operation::kSubmitGuess:
      return game_.SubmitGuess();
    case Operation::kRevealAnswer:
      return game_.RevealAnswer();
    case Operation::kClockTick:
      return game_.ClockTick();
  }
}

// A round start empties the transcript, a guess or a reveal adds one whole
// line after the text that was there, and nothing else touches it.
std::string WatchedGame::CheckTranscript(Operation op, std::u16string_view before,
                                         std::u16string_view after) {
  switch (op) {
    case Operation::kLoadGame:
    case Operation::kStartRound:
      return after.empty() ? "" : "the transcript is not empty after a round start";
    case Operation::kSubmitGuess:
    case Operation::kRevealAnswer: {
      if (!StartsWith(after, before)) return "the transcript lost or changed earlier text";
      // The prefix check above guarantees that `after` is at least as long as `before`, so substr
      // cannot throw.
      std::u16string_view added = after.substr(before.size());
      if (!IsOneLine(added)) return "the transcript did not grow by exactly one CR LF line";
      if (op == Operation::kSubmitGuess && !IsRefusal(added)) accepted_ = true;
      return {};
    }
    case Operation::kClearEntries:
    case Operation::kClockTick:
      // Equal length together with a matching prefix means the texts are identical.
      return after.size() == before.size() && StartsWith(after, before) ? ""
                                                                        : "the transcript changed";
  }
  return {};
}

std::string WatchedGame::CheckState() const {
  const RoundState& s = game_.State();
  // All the checks are evaluated while the list is built, and the earliest failure in list order
  // is returned. kTrue is passed as the low bound for InPlay, so it must not be greater than
  // kFalse. DigitCount starts at CorrectCount because a digit in its right place is also a shared
  // one: 1 correct with 3 shared passes, 3 correct with 2 shared fails.
  for (const std::string& broken :
       {Range("InPlay", s.InPlay, kTrue, kFalse),
        Range("Score", s.Score, kLowestScore, accepted_ ? kTopScore : kFreshScore),
        Range("Seconds", s.Seconds, 0, kSecondsPerMinute - 1),
        Range("TryCount", s.TryCount, 0, 32767), Range("Minutes", s.Minutes, 0, 32767),
        Range("CorrectCount", s.CorrectCount, 0, kCodeLength),
        Range("DigitCount", s.DigitCount, s.CorrectCount, kCodeLength), CheckCode()}) {
    if (!broken.empty()) return broken;
  }
  return {};
}

std::string WatchedGame::CheckCode() const {
  const Digits code = CodeOf(game_.State());
  // Compared with the snapshot from the last round start, or from construction if no round has
  // been started through Run.
  if (code != code_) return "the code changed within a round";
  for (std::size_t i = 0; i < code.size(); ++i) {
    std::string broken = Range("an answer digit", code[i], 0, 9);
    if (!broken.empty()) return broken;
    // The digit counts itself, so 1 means unique; in 5 0 7 5 the first 5 is counted twice and
    // fails.
    if (std::count(code.begin(), code.end(), code[i]) != 1) return "the code repeats a digit";
  }
  return {};
}

}  // namespace kadrimo
