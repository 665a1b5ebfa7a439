/*
 * Keeps the board's texts in memory, indexed by the enum's value; at() checks the index instead of
 * reading past the end.
 */
#include "fuzz/memory_board.h"

namespace kadrimo {

void MemoryBoard::SetCell(Cell cell, std::u16string_view text) {
  cells_.at(static_cast<std::size_t>(cell)).assign(text);
}

std::u16string MemoryBoard::EntryText(Entry entry) const {
  return entries_.at(static_cast<std::size_t>(entry));
}

void MemoryBoard::SetEntryText(Entry entry, std::u16string_view text) {
  entries_.at(static_cast<std::size_t>(entry)).assign(text);
}

}  // namespace kadrimo
