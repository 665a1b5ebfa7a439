#include "window/controls/transcript_layout.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <optional>

namespace kadrimo {
namespace {

// A line whose first word ends within this many characters is laid out by
// Qt's word wrap, which measures that word whole; a longer word is cut first.
constexpr int kWordReach = 256;
// Paragraphs this long keep their shaped text between layouts; shaping one
// again costs about 0.15 µs a character (70 ms at 1 MB).
constexpr int kCachedLength = 4096;

bool IsAsciiLetterOrDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Finds the next break opportunity, space or end of a paragraph's text after
// a position; the positions asked for only grow, so the text is scanned once.
class BreakScanner {
 public:
  explicit BreakScanner(const QString& text) : text_(text) {}

  // Whether the text from `from` reaches one within kWordReach characters.
  bool WithinReach(int from) {
    return text_.size() - from <= kWordReach || NextAfter(from) - from <= kWordReach;
  }

 private:
  int NextAfter(int from) {
    if (next_ > from) return next_;
    int i = from + 1;
    while (i < text_.size() && !BreaksAt(i)) ++i;
    next_ = std::min(i, static_cast<int>(text_.size()));
    return next_;
  }

  bool BreaksAt(int i) {
    const QChar c = text_.at(i);
    if (c.isSpace()) return true;
    // Line breaking never parts two ASCII letters or digits; that saves the
    // Unicode analysis for the common long words.
    if (IsAsciiLetterOrDigit(c) && IsAsciiLetterOrDigit(text_.at(i - 1))) return false;
    if (!breaks_) breaks_.emplace(QTextBoundaryFinder::Line, text_);
    breaks_->setPosition(i);
    return breaks_->isAtBoundary();
  }

  const QString& text_;
  std::optional<QTextBoundaryFinder> breaks_;
  int next_ = -1;
};

// Wraps as WrapAtWordBoundaryOrAnywhere does. A line that starts inside a
// word longer than kWordReach is cut anywhere; that is what Qt's word wrap
// ends with too, once it has measured the whole word and found it wider than
// the line. Only if the cut line holds kWordReach characters or more could
// the word have fitted, and then the line is laid out again by word wrap.
void WrapLine(QTextLayout& layout, QTextLine& line, qreal width, BreakScanner& breaks) {
  const QTextOption words = layout.textOption();
  if (breaks.WithinReach(line.textStart())) {
    line.setLineWidth(width);
    return;
  }
  QTextOption anywhere = words;
  anywhere.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(anywhere);
  line.setLineWidth(width);
  layout.setTextOption(words);
  if (line.textLength() >= kWordReach) line.setLineWidth(width);
}

}  // namespace

TranscriptLayout::TranscriptLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), block_count_(document->blockCount()) {}

QRectF TranscriptLayout::blockBoundingRect(const QTextBlock& block) const {
  if (block.isValid() && block.layout()->lineCount() == 0) {
    const_cast<TranscriptLayout*>(this)->LayOutBlock(block);
  }
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

// A change inside one paragraph is laid out here, as the base class would do
// with its own lines; any other change only drops layouts, which are made
// again through blockBoundingRect.
void TranscriptLayout::documentChanged(int from, int chars_removed, int chars_added) {
  QTextDocument* doc = document();
  const int count = doc->blockCount();
  const QTextBlock first = doc->findBlock(from);
  const QTextBlock last = doc->findBlock(std::max(0, from + chars_removed + chars_added - 1));
  const bool one_paragraph = first == last && count == block_count_ && first.isValid();
  block_count_ = count;
  if (!one_paragraph) {
    QPlainTextDocumentLayout::documentChanged(from, chars_removed, chars_added);
    return;
  }
  const qreal old_height = blockBoundingRect(first).height();
  LayOutBlock(first);
  if (blockBoundingRect(first).height() == old_height) {
    emit updateBlock(first);
  } else {
    emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
  }
}

void TranscriptLayout::LayOutBlock(const QTextBlock& block) {
  QTextDocument* doc = document();
  const qreal margin = doc->documentMargin();
  const qreal width = AvailableWidth() - 2 * margin;
  QTextLayout* layout = block.layout();
  layout->setCacheEnabled(block.length() >= kCachedLength);
  layout->setTextOption(doc->defaultTextOption());
  const bool mixed = layout->textOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
  const QString text = block.text();  // a block's layout keeps no text of its own
  BreakScanner breaks(text);
  qreal height = 0;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLeadingIncluded(true);
    if (mixed) {
      WrapLine(*layout, line, width, breaks);
    } else {
      line.setLineWidth(width);
    }
    line.setPosition(QPointF(margin, height));
    height += line.height();
    if (line.leading() < 0) height += qCeil(line.leading());
  }
  layout->endLayout();
  const int lines_before = doc->lineCount();
  const_cast<QTextBlock&>(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
  if (doc->lineCount() != lines_before) emit documentSizeChanged(documentSize());
}

// The width the view has set; none yet (before the box is first laid out)
// means unbounded lines, as in the base class.
qreal TranscriptLayout::AvailableWidth() const {
  const qreal width = frameBoundingRect(nullptr).width();
  return width > 0 ? width : qreal(INT_MAX);
}

}  // namespace kadrimo
