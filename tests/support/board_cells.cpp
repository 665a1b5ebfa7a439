/*
 * Builds the tables of texts that a board should show after a new round and after a win, and
 * compares such a table with what a reader function returns, so that tests can share one set of
 * expectations.
 */
#include "support/board_cells.h"

#include "support/readable.h"

namespace kadrimo::testing {

CellTexts FreshRoundCells() {
  return {{Cell::Label1_0, u"正确"}, {Cell::Label2_1, u" "},       {Cell::Label3_0, u"数字"},
          {Cell::Label10, u" "},     {Cell::Label1_1, u"次数"},    {Cell::Label11, u"0"},
          {Cell::Label13, u" "},     {Cell::Label6, u" "},         {Cell::Label7, u" "},
          {Cell::Label8, u" "},      {Cell::Label9, u" "},         {Cell::Label17, u"--"},
          {Cell::Label19, u"--"},    {Cell::Label21, u"当前分数"}, {Cell::Label22, u"---"}};
}

CellTexts WonCells(std::u16string_view code, std::u16string_view minutes,
                   std::u16string_view seconds, std::u16string_view score) {
  CellTexts cells = {{Cell::Label1_0, u"答案"},
                     {Cell::Label2_1, u"正"},
                     {Cell::Label3_0, u"确"},
                     {Cell::Label10, u"！"},
                     {Cell::Label1_1, u" "},
                     {Cell::Label11, u" "},
                     {Cell::Label13, u"正确答案"},
                     {Cell::Label17, std::u16string(minutes)},
                     {Cell::Label19, std::u16string(seconds)},
                     {Cell::Label21, u"最终分数"},
                     {Cell::Label22, std::u16string(score)}};
  const Cell digits[] = {Cell::Label6, Cell::Label7, Cell::Label8, Cell::Label9};
  // The code's digits go to Label6 through Label9 in reading order, so 5072 puts 5 in Label6 and 2
  // in Label9. The code needs four characters: a shorter one gives an empty text or makes substr
  // throw.
  for (std::size_t i = 0; i < 4; ++i) cells.emplace_back(digits[i], code.substr(i, 1));
  return cells;
}

std::string CellsDiffer(const CellReader& shown, const CellTexts& expected) {
  std::string differ;
  // Walks the expected cells alone, so a cell left out of the table is never read.
  for (const auto& [cell, text] : expected) {
    const std::u16string actual = shown(cell);
    if (actual == text) continue;
    differ.append(CellName(cell))
        .append(" shows ")
        .append(Quoted(actual))
        .append(", expected ")
        .append(Quoted(text))
        .append("\n");
  }
  return differ;
}

}  // namespace kadrimo::testing
