#pragma once

#include <QLabel>
#include <QStringList>

class QTextLayout;

namespace kadrimo {

// A label whose caption is laid out line under line at the font's own height
// (ascent plus descent), from the top edge, wrapping between words and between
// any two Chinese characters, cut off at the bottom edge. Qt's own label adds
// the font's leading and rounds each line up, which pushes the last line of a
// tightly sized caption out of sight.
class CaptionLabel : public QLabel {
 public:
  using QLabel::QLabel;

  int heightForWidth(int width) const override;

  // The caption as it is broken into lines at the label's width.
  QStringList Lines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal LayOut(QTextLayout& layout, int width) const;  // returns the height used
};

}  // namespace kadrimo
