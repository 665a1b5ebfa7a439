#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "rules/round_event.h"
#include "rules/texts.h"

namespace kadrimo {

// The display cells, named after the labels that show them; kCellNames
// holds the names in this order.
enum class Cell {
  Label1_0,  // result row: "正确" or "答案"
  Label2_1,  // right-place count
  Label3_0,  // result row: "数字"
  Label10,   // shared-digit count
  Label1_1,  // result row: "次数"
  Label11,   // try count
  Label13,   // caption of the answer row
  Label6,    // answer digits, left to right
  Label7,
  Label8,
  Label9,
  Label17,  // clock minutes
  Label19,  // clock seconds
  Label21,  // score heading
  Label22,  // score value
};

// The object names of the labels behind the cells, in the order of Cell.
inline constexpr std::array<std::string_view, 15> kCellNames = {
    "Label1(0)", "Label2(1)", "Label3(0)", "Label10", "Label1(1)", "Label11", "Label13", "Label6",
    "Label7",    "Label8",    "Label9",    "Label17", "Label19",   "Label21", "Label22"};
inline constexpr std::size_t kCellCount = kCellNames.size();
static_assert(static_cast<std::size_t>(Cell::Label22) + 1 == kCellCount);

constexpr std::size_t Index(Cell cell) { return static_cast<std::size_t>(cell); }
constexpr std::string_view CellName(Cell cell) { return kCellNames[Index(cell)]; }

// The four entry boxes, left to right.
enum class Entry { Combo1, Combo2, Combo3, Combo4 };
inline constexpr std::array<Entry, 4> kEntries = {Entry::Combo1, Entry::Combo2, Entry::Combo3,
                                                  Entry::Combo4};
inline constexpr std::size_t kEntryCount = kEntries.size();

constexpr std::size_t Index(Entry entry) { return static_cast<std::size_t>(entry); }

// What the rules see of the window. Every write takes effect at once; the
// rules never read a cell or the clock switch back. Besides the writes, the
// rules report what each operation decided (Report).
class Board {
 public:
  virtual ~Board() = default;
  virtual void SetCell(Cell cell, std::u16string_view text) = 0;
  // The whole transcript, line ends as CR LF.
  virtual std::u16string Transcript() const = 0;
  virtual void SetTranscript(std::u16string_view text) = 0;
  // Adds `line` and a CR LF after whatever the transcript holds, the
  // player's own typing included. A board that can add to its text in place
  // overrides this; the result must be the same text.
  virtual void AppendTranscriptLine(std::u16string_view line) {
    std::u16string text = Transcript();
    text.append(line).append(texts::kLineEnd);
    SetTranscript(text);
  }
  virtual std::u16string EntryText(Entry entry) const = 0;
  virtual void SetEntryText(Entry entry, std::u16string_view text) = 0;
  virtual void SetClockEnabled(bool enabled) = 0;
  // Told of each event right after its transcript line is added (a new
  // round: once the fresh board is written); what the operation writes after
  // it, such as a guess's score cell, follows. A board with no use for the
  // events keeps this default.
  virtual void Report(const RoundEvent& /*event*/) {}
};

}  // namespace kadrimo
