#pragma once

#include <string>
#include <string_view>

class QPlainTextEdit;

namespace kadrimo {

// The transcript as the rules see it: the text of a QPlainTextEdit with CR LF
// line ends. The text document keeps no carriage returns, so line ends are
// converted both ways. After every write the box shows its first line with
// the caret at the start, and the write cannot be undone.
class TranscriptText {
 public:
  explicit TranscriptText(QPlainTextEdit* edit);

  std::u16string Text() const;
  void SetText(std::u16string_view text);     // replaces the whole text
  void AppendLine(std::u16string_view line);  // adds the line and a line end at the very end

 private:
  void ShowFromTop();

  QPlainTextEdit* edit_;
};

}  // namespace kadrimo
