#include "support/recording_board.h"

#include <array>

namespace kadrimo::testing {

namespace {
std::string EntryName(Entry entry) { return "Combo" + std::to_string(static_cast<int>(entry) + 1); }
}  // namespace

void RecordingBoard::SetCell(Cell cell, std::u16string_view text) {
  cells[cell] = std::u16string(text);
  writes.push_back({std::string(CellName(cell)), std::u16string(text)});
}

void RecordingBoard::SetTranscript(std::u16string_view text) {
  transcript = std::u16string(text);
  writes.push_back({"transcript", transcript});
}

void RecordingBoard::AppendTranscriptLine(std::u16string_view line) {
  appended.emplace_back(line);
  Board::AppendTranscriptLine(line);
}

std::u16string RecordingBoard::EntryText(Entry entry) const {
  auto it = entries.find(entry);
  return it == entries.end() ? std::u16string() : it->second;
}

void RecordingBoard::SetEntryText(Entry entry, std::u16string_view text) {
  entries[entry] = std::u16string(text);
  writes.push_back({EntryName(entry), std::u16string(text)});
}

void RecordingBoard::SetClockEnabled(bool enabled) {
  clock_enabled = enabled;
  writes.push_back({"clock", enabled ? u"on" : u"off"});
}

void RecordingBoard::SetEntries(const std::u16string& e1, const std::u16string& e2,
                                const std::u16string& e3, const std::u16string& e4) {
  entries[Entry::Combo1] = e1;
  entries[Entry::Combo2] = e2;
  entries[Entry::Combo3] = e3;
  entries[Entry::Combo4] = e4;
}

std::u16string RecordingBoard::CellText(Cell cell) const {
  auto it = cells.find(cell);
  return it == cells.end() ? u"<unset>" : it->second;
}

}  // namespace kadrimo::testing
