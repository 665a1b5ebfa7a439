#include "window/transcript_box.h"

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

// True when the document gives back exactly this text: its only line breaks
// are CR LF pairs and it holds no separator of the document's own.
bool RoundTrips(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == kParagraphSeparator || c == kLineSeparator) return false;
    if (c == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) return false;
    if (c == u'\n' && (i == 0 || text[i - 1] != u'\r')) return false;
  }
  return true;
}

}  // namespace

TranscriptBox::TranscriptBox(QPlainTextEdit* edit) : edit_(edit) {
  QObject::connect(edit_->document(), &QTextDocument::contentsChanged, edit_, [this] {
    if (!writing_) cache_valid_ = false;
  });
}

std::u16string TranscriptBox::Text() const {
  if (!cache_valid_) {
    cache_ = FromDocument(edit_->document()->toRawText());
    cache_valid_ = true;
  }
  return cache_;
}

void TranscriptBox::SetText(std::u16string_view text) {
  writing_ = true;
  // The cached text round-trips, so only an added tail needs checking; a tail
  // that starts with LF or ends with CR fails on its own.
  const bool extends = cache_valid_ && text.size() > cache_.size() && text.starts_with(cache_) &&
                       RoundTrips(text.substr(cache_.size()));
  if (extends) {
    Append(text.substr(cache_.size()));
  } else {
    Replace(text);
  }
  cache_valid_ = extends || RoundTrips(text);
  if (cache_valid_) cache_.assign(text);
  ShowFromTop();
  writing_ = false;
}

void TranscriptBox::Append(std::u16string_view tail) {
  QTextDocument* document = edit_->document();
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  // Like a freshly set text, the program's own lines cannot be undone.
  document->setUndoRedoEnabled(false);
  cursor.insertText(ToDocument(tail));
  document->setUndoRedoEnabled(true);
}

void TranscriptBox::Replace(std::u16string_view text) { edit_->setPlainText(ToDocument(text)); }

void TranscriptBox::ShowFromTop() {
  QTextCursor start(edit_->document());
  start.movePosition(QTextCursor::Start);
  edit_->setTextCursor(start);
  edit_->verticalScrollBar()->setValue(0);
}

}  // namespace kadrimo
