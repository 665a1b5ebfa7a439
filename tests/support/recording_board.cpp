/*
 * Keeps the current texts of a board in maps and logs writes as pairs of item name and text, so
 * that tests can check both the final state and how it came about. The setters the rules call
 * change the state and the log together, while SetEntries changes only the entries.
 * WritesOtherThan compares the log with an expected multiset and describes the difference.
 */
#include "support/recording_board.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>

#include "support/readable.h"

namespace kadrimo::testing {

namespace {
// Entry values are shifted by one for the name: value 0 becomes "Combo1".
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
  // Assigned directly rather than through SetEntryText, so that entries put in by a test do not
  // show up among the logged writes.
  entries[Entry::Combo1] = e1;
  entries[Entry::Combo2] = e2;
  entries[Entry::Combo3] = e3;
  entries[Entry::Combo4] = e4;
}

void PrintTo(const RecordingBoard::Write& write, std::ostream* os) {
  *os << write.item << '=' << Quoted(write.text);
}

std::string RecordingBoard::WritesOtherThan(const WriteSet& expected) const {
  const WriteSet made = Written();
  std::vector<Write> missing;
  std::vector<Write> extra;
  // set_difference needs sorted ranges, which the multisets provide, and it respects repeats: a
  // write expected once but made twice appears once in `extra`.
  std::ranges::set_difference(expected, made, std::back_inserter(missing));
  std::ranges::set_difference(made, expected, std::back_inserter(extra));
  std::ostringstream out;
  auto list = [&out](const char* what, const std::vector<Write>& ws) {
    for (const Write& w : ws) {
      out << what;
      PrintTo(w, &out);
      out << '\n';
    }
  };
  list("not written: ", missing);
  list("written beyond: ", extra);
  return out.str();
}

std::u16string RecordingBoard::CellText(Cell cell) const {
  auto it = cells.find(cell);
  // The marker tells a cell that was never written from one that was set to an empty text.
  return it == cells.end() ? u"<unset>" : it->second;
}

}  // namespace kadrimo::testing
