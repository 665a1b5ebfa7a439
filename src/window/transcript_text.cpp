/*
 * Translates between the rules' UTF-16 text with CR LF line ends and the document of a
 * QPlainTextEdit, which marks line ends with separators of its own. Reading walks the raw document
 * text; both ways of writing convert first and finish in ShowFromTop.
 */
#include "window/transcript_text.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "window/qt_text.h"

namespace kadrimo {
namespace {

constexpr char16_t kParagraphSeparator = u'\u2029';
constexpr char16_t kLineSeparator = u'\u2028';  // Shift+Enter

std::u16string FromDocument(const QString& raw) {
  std::u16string text;
  // Each line end grows from one character to two, so the spare 1024 covers that many lines before
  // the string must grow again.
  text.reserve(static_cast<std::size_t>(raw.size()) + 1024);
  for (QChar c : raw) {
    if (c == kParagraphSeparator || c == kLineSeparator) {
      text += u"\r\n";
    } else {
      text += static_cast<char16_t>(c.unicode());
    }
  }
  return text;
}

QString ToDocument(std::u16string_view text) {
  QString converted = ToQString(text);
  converted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return converted;
}

}  // namespace

TranscriptText::TranscriptText(QPlainTextEdit* edit) : edit_(edit) {}

std::u16string TranscriptText::Text() const { return FromDocument(edit_->document()->toRawText()); }

void TranscriptText::SetText(std::u16string_view text) {
  edit_->setPlainText(ToDocument(text));
  ShowFromTop();
}

void TranscriptText::AppendLine(std::u16string_view line) {
  QTextDocument* document = edit_->document();
  QTextCursor cursor(document);
  // This cursor is separate from the one the player sees, so the player's caret and selection do
  // not decide where the line lands.
  cursor.movePosition(QTextCursor::End);
  // Like a freshly set text, the program's own lines cannot be undone.
  document->setUndoRedoEnabled(false);
  cursor.insertText(ToDocument(line) + QChar(u'\n'));
  document->setUndoRedoEnabled(true);
  ShowFromTop();
}

void TranscriptText::ShowFromTop() {
  QTextCursor start(edit_->document());
  start.movePosition(QTextCursor::Start);
  edit_->setTextCursor(start);
  edit_->verticalScrollBar()->setValue(0);
}

}  // namespace kadrimo
