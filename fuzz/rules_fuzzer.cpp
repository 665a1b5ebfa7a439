// Drives the rules with whatever the player could type, in any order, and
// aborts on the first broken invariant. Input framing, one step after
// another: a step byte (modulo kStepCount), then the step's own bytes; texts
// are framed as FuzzInput::Text reads them. The very first byte is the clock
// reading that seeds the random source.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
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
  kPushTries,          // byte: TryCount 32767 minus 0 to 3
  kPushClock,          // two bytes: Seconds 0 to 59, Minutes 32767 minus 0 to 3
  kStepCount,
};

constexpr std::int16_t kTop = std::numeric_limits<std::int16_t>::max();

struct Rig {
  explicit Rig(std::uint64_t clock_reading)
      : random([clock_reading] { return clock_reading; }),
        game(board, random),
        watch(game, board) {}

  MemoryBoard board;
  RandomSource random;
  Game game;
  WatchedGame watch;
};

void Run(Rig& rig, Operation op) {
  const std::string broken = rig.watch.Run(op);
  if (broken.empty()) return;
  std::fprintf(stderr, "after %s: %s\n", OperationName(op).data(), broken.c_str());
  std::abort();
}

// The code's digits as the player would type them, rotated `form & 3` places
// so that only rotation 0 wins.
void TypeCode(Rig& rig, std::uint8_t form) {
  const Digits code = CodeOf(rig.game.State());
  for (std::size_t i = 0; i < kEntryCount; ++i) {
    const std::int16_t digit = code[(i + (form & 3)) % kCodeLength];
    std::u16string text(1, static_cast<char16_t>(((form & 4) ? u'\uFF10' : u'0') + digit));
    if (form & 8) text = u"\u3000" + text + u" ";
    rig.board.SetEntryText(kEntries[i], text);
  }
}

void Edit(Rig& rig, Step step, FuzzInput& in) {
  RoundState& s = rig.game.State();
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
    case kPushTries:
      s.TryCount = static_cast<std::int16_t>(kTop - in.Byte() % 4);
      break;
    case kPushClock:
      s.Seconds = static_cast<std::int16_t>(in.Byte() % kSecondsPerMinute);
      s.Minutes = static_cast<std::int16_t>(kTop - in.Byte() % 4);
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

}  // namespace
}  // namespace kadrimo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kadrimo::FuzzInput in({data, size});
  kadrimo::Rig rig(in.Byte());
  kadrimo::Run(rig, kadrimo::Operation::kLoadGame);
  kadrimo::Play(rig, in);
  return 0;
}
