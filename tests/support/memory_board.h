/*
 * Backs the board interface with one array of cell texts, one of entry texts and a transcript
 * string, without logging the writes.
 */
#pragma once

#include <array>
#include <string>

#include "rules/board.h"

namespace kadrimo {

// A Board held in memory that keeps only the latest texts.
class MemoryBoard : public Board {
 public:
  void SetCell(Cell cell, std::u16string_view text) override;
  std::u16string Transcript() const override { return transcript_; }
  void SetTranscript(std::u16string_view text) override { transcript_.assign(text); }
  // Extends the stored string in place; the line end is added here, so callers pass the line
  // without one.
  void AppendTranscriptLine(std::u16string_view line) override {
    transcript_.append(line).append(texts::kLineEnd);
  }
  std::u16string EntryText(Entry entry) const override;
  void SetEntryText(Entry entry, std::u16string_view text) override;
  void SetClockEnabled(bool enabled) override { clock_enabled_ = enabled; }

  // The reference is to the stored cell, so a later SetCell changes the text seen through it.
  const std::u16string& CellText(Cell cell) const { return cells_.at(Index(cell)); }

 private:
  std::array<std::u16string, kCellCount> cells_;
  std::array<std::u16string, kEntryCount> entries_;
  std::u16string transcript_;
  bool clock_enabled_ = false;
};

}  // namespace kadrimo
