#pragma once

#include <QPlainTextDocumentLayout>

class QTextBlock;

namespace kadrimo {

// The plain-text layout of the transcript box, wrapping at the box's width
// as Qt's own does: between words where a line has them, anywhere inside a
// word wider than the line. It lays out each line in time linear in the
// line, where Qt's own measures the whole rest of an unbroken word for every
// line of it (quadratic: a 200,000-character word took seconds). Long
// paragraphs keep their shaped text, so that moving the caret or painting does
// not shape the whole paragraph again.
class TranscriptLayout : public QPlainTextDocumentLayout {
 public:
  explicit TranscriptLayout(QTextDocument* document);

  QRectF blockBoundingRect(const QTextBlock& block) const override;

 protected:
  void documentChanged(int from, int chars_removed, int chars_added) override;

 private:
  void LayOutBlock(const QTextBlock& block);
  qreal AvailableWidth() const;

  int block_count_;
};

}  // namespace kadrimo
