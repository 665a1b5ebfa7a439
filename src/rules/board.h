#pragma once

#include <string>
#include <string_view>

namespace kadrimo {

// The display cells, named after the labels that show them.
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

enum class Entry { Combo1, Combo2, Combo3, Combo4 };

// What the rules see of the window. Every write takes effect at once; the
// rules never read a cell or the clock switch back.
class Board {
 public:
  virtual ~Board() = default;
  virtual void SetCell(Cell cell, std::u16string_view text) = 0;
  // The whole transcript, line ends as CR LF.
  virtual std::u16string Transcript() const = 0;
  virtual void SetTranscript(std::u16string_view text) = 0;
  virtual std::u16string EntryText(Entry entry) const = 0;
  virtual void SetEntryText(Entry entry, std::u16string_view text) = 0;
  virtual void SetClockEnabled(bool enabled) = 0;
};

}  // namespace kadrimo
