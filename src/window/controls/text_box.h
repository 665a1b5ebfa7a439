#pragma once

#include <QPlainTextEdit>

namespace kadrimo {

// The transcript box: multi-line, wrapping at its width (between words, and
// inside a word wider than the box), with a vertical scroll bar only. Tab
// moves on instead of typing a tab. It lays its text out with a
// TranscriptLayout, so one long unbroken line costs time linear in its length.
class TextBox : public QPlainTextEdit {
 public:
  explicit TextBox(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
};

}  // namespace kadrimo
