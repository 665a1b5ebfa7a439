#pragma once

#include <QPlainTextEdit>

namespace kadrimo {

// The transcript box: multi-line, wrapping at its width (between words, and
// inside a word wider than the box), with a vertical scroll bar only. Tab
// moves on instead of typing a tab. It lays its text out with a
// TranscriptLayout, so one long unbroken line costs time linear in its length.
// A paste of a clipboard that offers no format brings nothing. A paste or
// drop too long to lay out in the address space the process has left is
// refused with a message, so the box never turns blank and the text the
// program adds after it shows.
class TextBox : public QPlainTextEdit {
 public:
  explicit TextBox(QWidget* parent = nullptr);

  // The message that refuses a paste: %1 is its length in characters, %2
  // the characters that would still fit. The owner gives it in the window's
  // language.
  void SetPasteRefusal(const QString& text) { paste_refusal_ = text; }

  // Characters a paste at the caret may bring in now; all (the largest
  // qsizetype) where the process has no address-space limit.
  qsizetype PasteRoom() const;

 protected:
  void changeEvent(QEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void RefusePaste(qsizetype length, qsizetype room);

  QString paste_refusal_;
};

}  // namespace kadrimo
