#include "window/controls/text_box.h"

#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <limits>

#include "platform/address_space.h"
#include "window/controls/transcript_layout.h"
#include "window/controls/unshaped_font.h"

namespace kadrimo {
namespace {

// Address space a pasted character costs until it is laid out and shown: the
// clipboard's copies, the document's text and the shaped paragraph (about 48
// bytes a character in one long paragraph, measured), with a margin.
constexpr std::uint64_t kBytesPerCharacter = 64;
// Kept back for everything else the program does after the paste.
constexpr std::uint64_t kReserve = std::uint64_t{48} << 20;

}  // namespace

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

// The paragraph the paste lands in is laid out again whole, so its text counts.
qsizetype TextBox::PasteRoom() const {
  const std::uint64_t fit = CharactersThatFit(AddressSpaceLeft(), kBytesPerCharacter, kReserve);
  const auto most = static_cast<std::uint64_t>(std::numeric_limits<qsizetype>::max());
  const auto all = static_cast<qsizetype>(std::min(fit, most));
  return std::max<qsizetype>(all - std::min<qsizetype>(textCursor().block().length(), all), 0);
}

// Qt 6.4 reads the first of the formats without looking whether there is
// one: an empty clipboard or selection, or an owner that refuses or offers
// nothing, would crash it. Such a paste brings nothing.
void TextBox::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || source->formats().isEmpty()) return;
  const qsizetype length = source->text().size();
  const qsizetype room = PasteRoom();
  if (length > room) {
    RefusePaste(length, room);
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

void TextBox::RefusePaste(qsizetype length, qsizetype room) {
  const QLocale locale;
  auto* message = new QMessageBox(
      QMessageBox::Warning, window()->windowTitle(),
      paste_refusal_.arg(locale.toString(length), locale.toString(room)), QMessageBox::Ok, this);
  message->setAttribute(Qt::WA_DeleteOnClose);
  message->open();
}

}  // namespace kadrimo
