/*
 * Stores cell and entry texts through bounds-checked at(), so an index past either array throws
 * std::out_of_range instead of overwriting memory.
 */
#include "support/memory_board.h"

namespace kadrimo {

void MemoryBoard::SetCell(Cell cell, std::u16string_view text) {
  cells_.at(Index(cell)).assign(text);
}

std::u16string MemoryBoard::EntryText(Entry entry) const { return entries_.at(Index(entry)); }

void MemoryBoard::SetEntryText(Entry entry, std::u16string_view text) {
  entries_.at(Index(entry)).assign(text);
}

}  // namespace kadrimo
