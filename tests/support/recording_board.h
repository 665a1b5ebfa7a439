#pragma once

#include <map>
#include <string>
#include <vector>

#include "rules/board.h"

namespace kadrimo::testing {

// A Board held in memory that remembers every write, in order.
class RecordingBoard : public Board {
 public:
  struct Write {
    std::string item;  // "Label22", "transcript", "Combo1", "clock"
    std::u16string text;
    bool operator==(const Write&) const = default;
  };

  void SetCell(Cell cell, std::u16string_view text) override;
  std::u16string Transcript() const override { return transcript; }
  void SetTranscript(std::u16string_view text) override;
  // Records the line, then adds it as every board does by default.
  void AppendTranscriptLine(std::u16string_view line) override;
  std::u16string EntryText(Entry entry) const override;
  void SetEntryText(Entry entry, std::u16string_view text) override;
  void SetClockEnabled(bool enabled) override;

  void SetEntries(const std::u16string& e1, const std::u16string& e2, const std::u16string& e3,
                  const std::u16string& e4);
  std::u16string CellText(Cell cell) const;

  std::map<Cell, std::u16string> cells;
  std::map<Entry, std::u16string> entries;
  std::u16string transcript;
  std::vector<std::u16string> appended;  // each line added through AppendTranscriptLine
  bool clock_enabled = false;
  std::vector<Write> writes;
};

}  // namespace kadrimo::testing
