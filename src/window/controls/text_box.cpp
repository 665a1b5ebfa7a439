#include "window/controls/text_box.h"

#include <QEvent>
#include <QTextDocument>

#include "window/controls/transcript_layout.h"
#include "window/controls/unshaped_font.h"

namespace kadrimo {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  auto* document = new QTextDocument(this);
  auto* layout = new TranscriptLayout(document);
  layout->setPaintDevice(viewport());
  document->setDocumentLayout(layout);
  setDocument(document);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setTabChangesFocus(true);  // so the keyboard is never trapped here
}

void TextBox::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange && !IsUnshaped(font())) setFont(Unshaped(font()));
}

}  // namespace kadrimo
