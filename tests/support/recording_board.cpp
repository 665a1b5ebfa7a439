/*
 * Stores what the rules put on the board and logs how it got there. The setters for cells,
 * transcript, entries and clock each update their field, then add the new value to one shared log
 * in call order. Reads come from the fields, not from the log.
 */
#include "support/recording_board.h"

#include <array>

#include "support/readable.h"

namespace kadrimo::testing {

namespace {
// Must follow the order of Index(entry); literals, so the views kept in the log stay valid.
constexpr std::array<std::string_view, kEntryCount> kEntryNames = {"Combo1", "Combo2", "Combo3",
                                                                   "Combo4"};
std::string_view EntryName(Entry entry) { return kEntryNames[Index(entry)]; }
}  // namespace

void RecordingBoard::SetCell(Cell cell, std::u16string_view text) {
  cells[Index(cell)].emplace(text);
  writes.push_back({CellName(cell), std::u16string(text)});
}

void RecordingBoard::SetTranscript(std::u16string_view text) {
  transcript = std::u16string(text);
  writes.push_back({"transcript", transcript});
}

void RecordingBoard::AppendTranscriptLine(std::u16string_view line) {
  appended.emplace_back(line);
  Board::AppendTranscriptLine(line);
}

std::u16string RecordingBoard::EntryText(Entry entry) const { return entries[Index(entry)]; }

void RecordingBoard::SetEntryText(Entry entry, std::u16string_view text) {
  entries[Index(entry)].assign(text);
  writes.push_back({EntryName(entry), std::u16string(text)});
}

// Logged even when the value is unchanged: switching on twice leaves two "on" writes.
void RecordingBoard::SetClockEnabled(bool enabled) {
  clock_enabled = enabled;
  writes.push_back({"clock", enabled ? u"on" : u"off"});
}

// Stands in for the player's typing, so it adds nothing to the write log.
void RecordingBoard::SetEntries(const std::u16string& e1, const std::u16string& e2,
                                const std::u16string& e3, const std::u16string& e4) {
  entries = {e1, e2, e3, e4};
}

void PrintTo(const RecordingBoard::Write& write, std::ostream* os) {
  *os << write.item << '=' << Quoted(write.text);
}

// The marker tells a cell never written from one set to empty text.
std::u16string RecordingBoard::CellText(Cell cell) const {
  return cells[Index(cell)].value_or(u"<unset>");
}

}  // namespace kadrimo::testing
