#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "rules/game.h"
#include "support/board_cells.h"
#include "support/readable.h"
#include "support/recording_board.h"
#include "support/scripted_random_source.h"

namespace kadrimo {

inline void PrintTo(const RoundState& s, std::ostream* os) {
  *os << "{guess " << s.Guess1 << s.Guess2 << s.Guess3 << s.Guess4 << ", tries " << s.TryCount
      << ", answer " << s.Answer1 << s.Answer2 << s.Answer3 << s.Answer4 << ", p " << s.CorrectCount
      << ", q " << s.DigitCount << ", score " << s.Score << ", " << s.Minutes << "m" << s.Seconds
      << "s, in play " << s.InPlay << "}";
}

namespace testing {

// A loaded game on a recording board. Its rounds draw `codes` in turn (by
// default 5 0 7 2 in every round); with none, the generator draws codes of
// its own on a frozen clock.
template <class Base = ::testing::Test>
class GameFixture : public Base {
 protected:
  explicit GameFixture(std::vector<Digits> codes = {{5, 0, 7, 2}})
      : random_(std::move(codes)), game_(board_, random_) {
    game_.LoadGame();
  }

  void Submit(const std::u16string& e1, const std::u16string& e2, const std::u16string& e3,
              const std::u16string& e4) {
    board_.SetEntries(e1, e2, e3, e4);
    game_.SubmitGuess();
  }

  // The transcript's last line, without its line end.
  std::u16string LastLine() const {
    const std::u16string& t = board_.transcript;
    if (t.size() < 2 || t.substr(t.size() - 2) != u"\r\n") return u"<no line end>";
    std::size_t start = t.rfind(u"\r\n", t.size() - 3);
    start = start == std::u16string::npos ? 0 : start + 2;
    return t.substr(start, t.size() - 2 - start);
  }

  // What CellsDiffer says of the recording board.
  std::string CellsDiffer(const CellTexts& expected) const {
    return testing::CellsDiffer([this](Cell cell) { return board_.CellText(cell); }, expected);
  }

  RecordingBoard board_;
  ScriptedRandomSource random_;
  Game game_;
};

}  // namespace testing
}  // namespace kadrimo
