#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rules/board.h"

// What the cells of a board show, for tests of the rules and of the window
// alike: one table of expected texts, one check of them.
namespace kadrimo::testing {

using CellTexts = std::vector<std::pair<Cell, std::u16string>>;
using CellReader = std::function<std::u16string(Cell)>;

// Every cell of a fresh round, as StartRound leaves it.
CellTexts FreshRoundCells();

// Every cell after a win: the win face, the code (four digits, as text),
// the clock as the win left it and the final score.
CellTexts WonCells(std::u16string_view code, std::u16string_view minutes,
                   std::u16string_view seconds, std::u16string_view score);

// One line for each cell that does not show its expected text, as
//   Label22 shows "99", expected "100"
// and nothing when all of them do.
std::string CellsDiffer(const CellReader& shown, const CellTexts& expected);

}  // namespace kadrimo::testing
