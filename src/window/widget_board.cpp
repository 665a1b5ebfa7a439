/*
 * Carries the game's reads and writes to the widgets of one form. The constructor looks each
 * widget up once, and later calls go through the stored pointers, so the form must outlive the
 * board.
 */
#include "window/widget_board.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include "spoken/spoken_text.h"
#include "window/form1.h"
#include "window/qt_text.h"
#include "window/speech/announcer.h"

namespace kadrimo {

WidgetBoard::WidgetBoard(Form1& form)
    : transcript_(form.Text1()), clock_(form.Timer1()), announcer_(form.Announcements()) {
  for (std::size_t i = 0; i < kCellCount; ++i) cells_[i] = form.Label(kCellNames[i]);
  // Combo boxes are numbered from 1, entries from 0: entry 0 is Combo(1).
  for (std::size_t i = 0; i < kEntryCount; ++i) entries_[i] = form.Combo(static_cast<int>(i) + 1);
}

void WidgetBoard::SetCell(Cell cell, std::u16string_view text) {
  cells_[Index(cell)]->setText(ToQString(text));
}

std::u16string WidgetBoard::Transcript() const { return transcript_.Text(); }

void WidgetBoard::SetTranscript(std::u16string_view text) { transcript_.SetText(text); }

void WidgetBoard::AppendTranscriptLine(std::u16string_view line) { transcript_.AppendLine(line); }

std::u16string WidgetBoard::EntryText(Entry entry) const {
  // For an editable box this is the field's text, even when it matches no list item.
  return ToU16(entries_[Index(entry)]->currentText());
}

void WidgetBoard::SetEntryText(Entry entry, std::u16string_view text) {
  entries_[Index(entry)]->setEditText(ToQString(text));
}

// Switching on a clock that already runs keeps its rhythm.
void WidgetBoard::SetClockEnabled(bool enabled) {
  if (!enabled) {
    clock_->stop();
  } else if (!clock_->isActive()) {
    // QTimer's start() on a running timer begins the interval again, which would delay the next
    // tick.
    clock_->start();
  }
}

void WidgetBoard::Report(const RoundEvent& event) {
  announcer_->Queue(ToQString(SpokenText(event)));
}

}  // namespace kadrimo
