/*
 * Breaks a label's caption into lines and paints them through QTextLayout. LayOut does all the
 * breaking; measuring, listing and painting each run it afresh on a local layout, so they agree
 * for the same width and keep no layout that a new text or font would outdate.
 */
#include "window/controls/caption_label.h"

#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace kadrimo {

qreal CaptionLabel::LayOut(QTextLayout& layout, int width) const {
  QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setText(text());
  layout.setFont(font());
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  qreal y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  return y;
}

int CaptionLabel::heightForWidth(int width) const {
  QTextLayout layout;
  // Rounded up once, over the sum: three lines of 15.4 make 46.2 and so 47, where rounding each
  // line would make 48.
  return static_cast<int>(std::ceil(LayOut(layout, width)));
}

QStringList CaptionLabel::Lines() const {
  QTextLayout layout;
  LayOut(layout, width());
  QStringList lines;
  for (int i = 0; i < layout.lineCount(); ++i) {
    const QTextLine line = layout.lineAt(i);
    lines << text().mid(line.textStart(), line.textLength());
  }
  return lines;
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QTextLayout layout;
  LayOut(layout, width());
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  layout.draw(&painter, QPointF(0, 0));
}

}  // namespace kadrimo
