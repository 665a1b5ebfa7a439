#include "window/widget_board.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include "window/form1.h"
#include "window/qt_text.h"

namespace kadrimo {
namespace {

constexpr std::array<const char*, 15> kCellNames = {
    "Label1(0)", "Label2(1)", "Label3(0)", "Label10", "Label1(1)", "Label11", "Label13", "Label6",
    "Label7",    "Label8",    "Label9",    "Label17", "Label19",   "Label21", "Label22"};

std::size_t Index(auto value) { return static_cast<std::size_t>(value); }

}  // namespace

WidgetBoard::WidgetBoard(Form1& form) : transcript_(form.Text1()), clock_(form.Timer1()) {
  for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i] = form.Label(kCellNames[i]);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    entries_[i] = form.Combo(static_cast<int>(i) + 1);
  }
}

const char* WidgetBoard::CellName(Cell cell) { return kCellNames[Index(cell)]; }

void WidgetBoard::SetCell(Cell cell, std::u16string_view text) {
  cells_[Index(cell)]->setText(ToQString(text));
}

std::u16string WidgetBoard::Transcript() const { return transcript_.Text(); }

void WidgetBoard::SetTranscript(std::u16string_view text) { transcript_.SetText(text); }

std::u16string WidgetBoard::EntryText(Entry entry) const {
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
    clock_->start();
  }
}

}  // namespace kadrimo
