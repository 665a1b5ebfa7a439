#include "rules/game.h"

#include <string>

#include "platform/conversions.h"
#include "rules/texts.h"

namespace kadrimo {
namespace {

constexpr std::array<Cell, kCodeLength> kAnswerCells = {Cell::Label6, Cell::Label7, Cell::Label8,
                                                        Cell::Label9};

// The first five cells of the result row, left to right: the normal face
// (正确 p 数字 q 次数, with p and q blank) and the win face (答案正确！ and a blank).
using ResultFace = std::array<std::u16string_view, 5>;
constexpr ResultFace kNormalFace = {texts::kCorrect, texts::kBlank, texts::kDigits, texts::kBlank,
                                    texts::kTries};
constexpr ResultFace kWinFace = {texts::kWinAnswer, texts::kWinRight, texts::kWinSure,
                                 texts::kWinMark, texts::kBlank};
constexpr std::array<Cell, 5> kResultCells = {Cell::Label1_0, Cell::Label2_1, Cell::Label3_0,
                                              Cell::Label10, Cell::Label1_1};

bool Distinct(const Digits& d) {
  for (std::size_t i = 0; i < d.size(); ++i) {
    for (std::size_t j = i + 1; j < d.size(); ++j) {
      if (d[i] == d[j]) return false;
    }
  }
  return true;
}

bool AllDigits(const Digits& d) {
  for (std::int16_t v : d) {
    if (v < 0 || v > 9) return false;
  }
  return true;
}

void LoseOnePoint(std::int16_t& score) {
  if (score > kLowestScore) --score;
}

}  // namespace

Game::Game(Board& board, RandomSource& random) : board_(board), random_(random) {}

void Game::LoadGame() {
  random_.ReseedFromClock();
  StartRound();
}

void Game::StartRound() {
  state_.TryCount = 0;
  state_.InPlay = kTrue;
  board_.SetTranscript(u"");
  ClearEntries();
  DrawCode();
  state_.CorrectCount = 0;
  state_.DigitCount = 0;
  board_.SetClockEnabled(false);
  state_.Score = kFreshScore;
  state_.Seconds = 0;
  state_.Minutes = 0;
  board_.SetCell(Cell::Label17, texts::kNoClock);
  board_.SetCell(Cell::Label19, texts::kNoClock);
  board_.SetCell(Cell::Label21, texts::kCurrentScore);
  board_.SetCell(Cell::Label22, texts::kNoScore);
  board_.Report(RoundStarted{});
}

// Draws every digit again until all four differ; each draw is followed by a
// reseed, which never brings back earlier draws, so the loop ends.
void Game::DrawCode() {
  do {
    for (std::int16_t* digit : CodeFields(state_)) {
      *digit = TruncToInt16(random_.NextRandom() * 10);
      random_.ReseedFromClock();
    }
  } while (!Distinct(CodeOf(state_)));
}

void Game::ClearEntries() {
  for (Entry entry : kEntries) board_.SetEntryText(entry, texts::kBlank);
  ShowResultFace(kNormalFace);
  board_.SetCell(Cell::Label11, IntToText(state_.TryCount));
  board_.SetCell(Cell::Label13, texts::kBlank);
  for (Cell cell : kAnswerCells) board_.SetCell(cell, texts::kBlank);
}

void Game::SubmitGuess() {
  if (!ReadGuess()) return;
  Accept();
  // Kept on purpose: the code wins again once the round is over, with the
  // tries and score as they stand, so that a player who enters the shown
  // code again sees the result again and the transcript's last win line
  // still gives the round's own score, 0 after a give-up (pinned by
  // OutcomeTest's TheCodeAfterAWinWinsAgainAndCountsNothing).
  if (GuessOf(state_) == CodeOf(state_)) {
    Win();
  } else if (state_.InPlay == kTrue) {
    ScoreGuess();
  } else {
    Tell(Refused{Refusal::kRoundOver});
  }
}

// Blank, range and repeat tests, in that order. The guess fields keep what
// was read even when the guess is refused.
bool Game::ReadGuess() {
  // Kept on purpose: only " " is blank and an empty entry reads as 0, as
  // players are told (an emptied box beside filled ones is the digit 0), so
  // that 请勿空白 in a transcript always means four boxes as a new round or
  // 清空 leaves them (pinned by OutcomeTest's
  // FourEmptyEntriesReadAsZerosThatRepeat).
  bool all_blank = true;
  for (Entry entry : kEntries) all_blank = all_blank && board_.EntryText(entry) == texts::kBlank;
  if (all_blank) {
    Tell(Refused{Refusal::kBlank});
    return false;
  }
  const auto guess = GuessFields(state_);
  for (std::size_t i = 0; i < kEntryCount; ++i) {
    *guess[i] = RoundToInt16(TextToReal(board_.EntryText(kEntries[i])));
  }
  if (!AllDigits(GuessOf(state_))) {
    Tell(Refused{Refusal::kRange});
    return false;
  }
  if (!Distinct(GuessOf(state_))) {
    Tell(Refused{Refusal::kRepeat});
    return false;
  }
  return true;
}

void Game::Accept() {
  state_.CorrectCount = 0;
  state_.DigitCount = 0;
  // Kept on purpose: after a give-up before any guess, every guess switches
  // the clock on, as no try was counted, so that a player who gives up at
  // once and goes on guessing against the shown code sees those guesses
  // timed from 0 分钟 0 秒 as a round's are; the window keeps a running
  // clock's rhythm (pinned by OutcomeTest's
  // AWrongGuessAfterGivingUpBeforeAnyGuessSwitchesTheClockOn).
  if (state_.TryCount == 0) board_.SetClockEnabled(true);
  // Kept on purpose: also once the round is over, where nothing rewrites
  // them, so that a guess after the end shows the clock back at 0 分钟 0 秒
  // beside the restart message, as players know it: the time shown is no
  // longer the finished round's, whose result stays in the transcript
  // (pinned by OutcomeTest's AWrongGuessAfterGivingUpShowsTheClockAtZero).
  board_.SetCell(Cell::Label17, texts::kZero);
  board_.SetCell(Cell::Label19, texts::kZero);
  if (state_.InPlay == kTrue) state_.TryCount = SaturatingAdd(state_.TryCount, 1);
}

void Game::Win() {
  board_.SetClockEnabled(false);
  board_.SetCell(Cell::Label21, texts::kFinalScore);
  if (state_.Score > kTopScore) state_.Score = kTopScore;
  board_.SetCell(Cell::Label22, IntToText(state_.Score));
  Tell(Won{state_.TryCount, state_.Score, CodeOf(state_)});
  ShowResultFace(kWinFace);
  board_.SetCell(Cell::Label11, texts::kBlank);
  board_.SetCell(Cell::Label13, texts::kRightAnswer);
  state_.InPlay = kFalse;
  ShowClock();
  ShowCode();
}

void Game::ScoreGuess() {
  ShowResultFace(kNormalFace);
  const Digits guess = GuessOf(state_);
  const Digits answer = CodeOf(state_);
  for (std::size_t i = 0; i < guess.size(); ++i) {
    if (guess[i] == answer[i]) ++state_.CorrectCount;
    for (std::int16_t code_digit : answer) {
      if (guess[i] == code_digit) ++state_.DigitCount;
    }
  }
  board_.SetCell(Cell::Label2_1, IntToText(state_.CorrectCount));
  board_.SetCell(Cell::Label10, IntToText(state_.DigitCount));
  board_.SetCell(Cell::Label11, IntToText(state_.TryCount));
  LoseOnePoint(state_.Score);
  Tell(GuessScored{guess, state_.CorrectCount, state_.DigitCount, state_.TryCount, state_.Score});
  board_.SetCell(Cell::Label22, IntToText(state_.Score));
  ShowClock();
}

void Game::RevealAnswer() {
  ShowCode();
  state_.Score = 0;
  Tell(GaveUp{CodeOf(state_)});
  board_.SetCell(Cell::Label22, texts::kZero);
  board_.SetClockEnabled(false);
  state_.InPlay = kFalse;
}

// Kept on purpose: the same once the round is over: the clock switch alone
// decides whether time runs, so that the guesses a player goes on making
// after a give-up before any guess are timed as a round's are, while the
// score the marks take from stays at the 0 the give-up left (pinned by
// RoundOverClockTest.TheClockTicksTheSameWhenTheRoundIsOver).
void Game::ClockTick() {
  ++state_.Seconds;
  if (state_.Seconds % kSecondsPerMark == 0) {
    LoseOnePoint(state_.Score);
    board_.SetCell(Cell::Label22, IntToText(state_.Score));
  }
  if (state_.Seconds == kSecondsPerMinute) {
    state_.Seconds = 0;
    state_.Minutes = SaturatingAdd(state_.Minutes, 1);
  }
  ShowClock();
}

void Game::ShowResultFace(const ResultFace& face) {
  for (std::size_t i = 0; i < face.size(); ++i) board_.SetCell(kResultCells[i], face[i]);
}

void Game::ShowCode() {
  const Digits answer = CodeOf(state_);
  for (std::size_t i = 0; i < answer.size(); ++i)
    board_.SetCell(kAnswerCells[i], IntToText(answer[i]));
}

void Game::ShowClock() {
  board_.SetCell(Cell::Label17, IntToText(state_.Minutes));
  board_.SetCell(Cell::Label19, IntToText(state_.Seconds));
}

template <class Event>
void Game::Tell(const Event& event) {
  board_.AppendTranscriptLine(TranscriptLine(event));
  board_.Report(event);
}

}  // namespace kadrimo
