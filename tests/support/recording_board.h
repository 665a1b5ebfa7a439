#pragma once

#include <array>
#include <compare>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"
#include "rules/round_event.h"

namespace kadrimo::testing {

// A Board held in memory that remembers every write, in order, and every
// event the rules report.
class RecordingBoard : public Board {
 public:
  struct Write {
    std::string_view item;  // "Label22", "transcript", "Combo1", "clock": names that last
    std::u16string text;
    auto operator<=>(const Write&) const = default;
  };

  void SetCell(Cell cell, std::u16string_view text) override;
  std::u16string Transcript() const override { return transcript; }
  void SetTranscript(std::u16string_view text) override;
  // Records the line, then adds it as every board does by default.
  void AppendTranscriptLine(std::u16string_view line) override;
  std::u16string EntryText(Entry entry) const override;
  void SetEntryText(Entry entry, std::u16string_view text) override;
  void SetClockEnabled(bool enabled) override;
  void Report(const RoundEvent& event) override { reports.push_back(event); }

  void SetEntries(const std::u16string& e1, const std::u16string& e2, const std::u16string& e3,
                  const std::u16string& e4);
  std::u16string CellText(Cell cell) const;

  std::array<std::optional<std::u16string>, kCellCount> cells;  // by Index(cell), once written
  std::array<std::u16string, kEntryCount> entries;              // by Index(entry)
  std::u16string transcript;
  std::vector<std::u16string> appended;  // each line added through AppendTranscriptLine
  bool clock_enabled = false;
  // Every write, in order: for what the board at the end cannot show, such
  // as a clock switched off and on again within one operation.
  std::vector<Write> writes;
  std::vector<RoundEvent> reports;
};

// Label22="100", transcript="请勿空白\r\n"
void PrintTo(const RecordingBoard::Write& write, std::ostream* os);

}  // namespace kadrimo::testing
