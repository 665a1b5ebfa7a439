// Drives the rules with whatever the player could type, in any order, and
// aborts on the first broken invariant. Input framing, one step after
// another: a step byte (modulo kStepCount), then the step's own bytes; texts
// are framed as FuzzInput::Text reads them. The very first byte starts the
// run: its low 7 bits are the clock reading that seeds the random source,
// and with its top bit set the run starts at the far ends of a round
// (FarEnds) instead of on a new game.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/random_source.h"
#include "rules/game.h"
#include "support/memory_board.h"
#include "support/watched_game.h"

namespace kadrimo {
namespace {

enum Step : std::uint8_t {
  kSubmit,
  kTick,
  kTicks,  // count byte, 0 to 63 ticks
  kReveal,
  kStart,
  kClear,
  kSetEntry,           // entry byte, text
  kSetEntries,         // four texts
  kReplaceTranscript,  // text
  kTypeInTranscript,   // text, added at the end
  kTypeCode,           // form byte: rotation in bits 0-1, full width bit 2, padded bit 3
  kStepCount,
};

constexpr std::int16_t kTop = std::numeric_limits<std::int16_t>::max();

// One game on one board for the whole process, set up afresh for each
// input. Every Game made here, copies included, plays on this board with
// this random source.
struct Rig {
  Rig() : random([this] { return reading; }) {}

  MemoryBoard board;
  std::uint64_t reading = 0;  // what the clock shows
  RandomSource random;
  std::optional<Game> game;
  std::optional<WatchedGame> watch;
};

void Run(Rig& rig, Operation op) {
  const std::string broken = rig.watch->Run(op);
  if (broken.empty()) return;
  std::fprintf(stderr, "after %s: %s\n", OperationName(op).data(), broken.c_str());
  std::abort();
}

// The code's digits as the player would type them, rotated `form & 3` places
// so that only rotation 0 wins.
void TypeCode(Rig& rig, std::uint8_t form) {
  const Digits code = CodeOf(rig.game->State());
  for (std::size_t i = 0; i < kEntryCount; ++i) {
    const std::int16_t digit = code[(i + (form & 3)) % kCodeLength];
    std::u16string text(1, static_cast<char16_t>(((form & 4) ? u'\uFF10' : u'0') + digit));
    if (form & 8) text = u"\u3000" + text + u" ";
    rig.board.SetEntryText(kEntries[i], text);
  }
}

void Edit(Rig& rig, Step step, FuzzInput& in) {
  switch (step) {
    case kSetEntry:
      rig.board.SetEntryText(kEntries[in.Byte() % kEntryCount], in.Text());
      break;
    case kSetEntries:
      for (Entry entry : kEntries) rig.board.SetEntryText(entry, in.Text());
      break;
    case kReplaceTranscript:
      rig.board.SetTranscript(in.Text());
      break;
    case kTypeInTranscript:
      rig.board.SetTranscript(rig.board.Transcript() + in.Text());
      break;
    case kTypeCode:
      TypeCode(rig, in.Byte());
      break;
    default:
      break;
  }
}

void Play(Rig& rig, FuzzInput& in) {
  while (!in.Empty()) {
    const auto step = static_cast<Step>(in.Byte() % kStepCount);
    switch (step) {
      case kSubmit:
        Run(rig, Operation::kSubmitGuess);
        break;
      case kTick:
        Run(rig, Operation::kClockTick);
        break;
      case kTicks:
        for (int n = in.Byte() % 64; n > 0; --n) Run(rig, Operation::kClockTick);
        break;
      case kReveal:
        Run(rig, Operation::kRevealAnswer);
        break;
      case kStart:
        Run(rig, Operation::kStartRound);
        break;
      case kClear:
        Run(rig, Operation::kClearEntries);
        break;
      default:
        Edit(rig, step, in);
    }
  }
}

// The state of a round played, once in the process, to three tries below
// the try limit and to the last minute but one: a copy of that game, of its
// board and of its random source, on the rig's own board and source.
struct FarEnds {
  MemoryBoard board;
  RandomSource random;
  std::optional<Game> game;
};

void NewGame(Rig& rig, std::uint64_t reading) {
  rig.board = MemoryBoard();
  rig.reading = reading;
  rig.random = RandomSource([&rig] { return rig.reading; });
  rig.game.emplace(rig.board, rig.random);
}

// Wrong guesses (the code with every digit misplaced) and the clock, played
// without the watch, which would copy the transcript at every step; the
// player wipes the transcript after each line.
FarEnds PlayToTheFarEnds(Rig& rig) {
  NewGame(rig, 0);
  rig.game->LoadGame();
  TypeCode(rig, 1);
  while (rig.game->State().TryCount < kTop - 3) {
    rig.game->SubmitGuess();
    rig.board.SetTranscript(u"");
  }
  while (rig.game->State().Minutes < kTop - 1) rig.game->ClockTick();
  FarEnds far{rig.board, rig.random, std::nullopt};
  far.game.emplace(*rig.game);
  return far;
}

// A new game loaded with the clock at `reading`, or the far ends of a round.
void Start(Rig& rig, std::uint8_t first) {
  if ((first & 0x80) == 0) {
    NewGame(rig, first);
    rig.watch.emplace(*rig.game, rig.board);
    Run(rig, Operation::kLoadGame);
    return;
  }
  static const FarEnds far = PlayToTheFarEnds(rig);
  rig.board = far.board;
  rig.random = far.random;
  rig.reading = first & 0x7F;
  rig.game.emplace(*far.game);
  rig.watch.emplace(*rig.game, rig.board);
}

}  // namespace
}  // namespace kadrimo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static kadrimo::Rig rig;
  kadrimo::FuzzInput in({data, size});
  kadrimo::Start(rig, in.Byte());
  kadrimo::Play(rig, in);
  return 0;
}
