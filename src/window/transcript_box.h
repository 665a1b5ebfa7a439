#pragma once

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace kadrimo {

// The transcript as the rules see it: the text of a QPlainTextEdit with CR LF
// line ends. The text document keeps no carriage returns, so line ends are
// converted both ways. A write that only adds to the end of the current text
// is appended in place; any other write replaces the whole text. Either way
// the box then shows its first line with the caret at the start.
class TranscriptBox {
 public:
  explicit TranscriptBox(QPlainTextEdit* edit);

  std::u16string Text() const;
  void SetText(std::u16string_view text);

 private:
  void Append(std::u16string_view tail);
  void Replace(std::u16string_view text);
  void ShowFromTop();

  QPlainTextEdit* edit_;
  // What the rules last read or wrote, while the player has not typed since.
  mutable std::u16string cache_;
  mutable bool cache_valid_ = false;
  bool writing_ = false;
};

}  // namespace kadrimo
