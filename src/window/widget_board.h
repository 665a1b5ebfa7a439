#pragma once

#include <array>

#include "rules/board.h"
#include "window/transcript_text.h"

class QComboBox;
class QLabel;
class QTimer;

namespace kadrimo {

class Announcer;
class Form1;

// The rules' Board backed by the window's controls of the same names. Every
// event the rules report is said by the screen reader.
class WidgetBoard : public Board {
 public:
  explicit WidgetBoard(Form1& form);

  void SetCell(Cell cell, std::u16string_view text) override;
  std::u16string Transcript() const override;
  void SetTranscript(std::u16string_view text) override;
  void AppendTranscriptLine(std::u16string_view line) override;
  std::u16string EntryText(Entry entry) const override;
  void SetEntryText(Entry entry, std::u16string_view text) override;
  void SetClockEnabled(bool enabled) override;
  void Report(const RoundEvent& event) override;

 private:
  std::array<QLabel*, kCellCount> cells_;
  std::array<QComboBox*, kEntryCount> entries_;
  TranscriptText transcript_;
  QTimer* clock_;
  Announcer* announcer_;
};

}  // namespace kadrimo
