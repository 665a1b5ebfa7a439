#include "icon_art.h"

#include <QColor>
#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "glyphs.h"

namespace kadrimo {
namespace {

// Cone geometry as fractions of the icon's side.
constexpr double kApexY = 0.035;
constexpr double kShoulderY = 0.915;  // where the sides meet the base curve
constexpr double kBottomY = 0.965;    // lowest point of the base curve
constexpr double kSideInset = 0.025;

// Below this size the full lettering would blur into noise.
constexpr int kFullDetailSize = 48;
constexpr double kBrushWidth = 0.025;  // of the icon's side

constexpr QRgb kRim = qRgb(0xc2, 0x84, 0x00);
constexpr QRgb kShadow = qRgba(0x8a, 0x55, 0x00, 0x70);

struct GlyphBox {
  std::vector<Stroke> strokes;
  QRectF box;  // in icon fractions
};

QRgb InkColor(Ink ink) {
  switch (ink) {
    case Ink::kGreen:
      return qRgb(0x1f, 0xa8, 0x3c);
    case Ink::kPink:
      return qRgb(0xf0, 0x3c, 0x8c);
    case Ink::kBlue:
      return qRgb(0x1e, 0x6f, 0xe0);
    case Ink::kWhite:
      break;
  }
  return qRgb(0xff, 0xff, 0xff);
}

QPainterPath ConePath(double size) {
  // Keeps at least a pixel clear at the sides so every corner pixel stays
  // fully transparent, whatever the size.
  const double inset = std::max(1.0, kSideInset * size);
  const double mid = size / 2;
  const double shoulder = kShoulderY * size;
  const double bottom = std::min(kBottomY * size, size - 1.0);
  // A cubic with both handles at height h dips to (2 * shoulder + 6 * h) / 8.
  const double handle = (8 * bottom - 2 * shoulder) / 6;
  const double tip = kApexY * size;
  const double apex_round = 0.02 * size;
  const double slope = (mid - inset) / (shoulder - tip);
  QPainterPath path;
  path.moveTo(mid - apex_round * slope, tip + apex_round);
  path.quadTo(mid, tip - 0.2 * apex_round, mid + apex_round * slope, tip + apex_round);
  path.lineTo(size - inset, shoulder);
  path.cubicTo(size - inset - 0.1 * size, handle, inset + 0.1 * size, handle, inset, shoulder);
  path.closeSubpath();
  return path;
}

QConicalGradient ConeShading(double size) {
  // Around the apex the angle picks a line on the cone's surface: light
  // falls from the upper left, so the left flank is brightest.
  QConicalGradient shading(QPointF(size / 2, kApexY * size), 270.0);
  shading.setColorAt(0.00, QColor(0xf7, 0xb8, 0x00));
  shading.setColorAt(0.04, QColor(0xec, 0xa6, 0x00));
  shading.setColorAt(0.09, QColor(0xd9, 0x94, 0x00));
  shading.setColorAt(0.91, QColor(0xf5, 0xb4, 0x00));
  shading.setColorAt(0.95, QColor(0xff, 0xd0, 0x3a));
  shading.setColorAt(1.00, QColor(0xf7, 0xb8, 0x00));
  return shading;
}

// Everything after the fill is composed SourceAtop, so it stays on the cone:
// only the inner half of the rim shows, and no shadow spills past the edge.
void PaintCone(QPainter& painter, double size) {
  const QPainterPath cone = ConePath(size);
  painter.fillPath(cone, ConeShading(size));
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  painter.strokePath(cone, QPen(QColor(kRim), std::max(1.0, 0.03 * size)));
}

// Maps glyph units to pixels. Snapped placement puts the points on pixel
// centres (odd pen widths) or pixel corners (even ones), so that the few
// strokes of the small sizes stay crisp.
struct Placement {
  QRectF box;  // pixels
  bool odd_width;
  bool snap;

  double OnGrid(double v) const { return odd_width ? std::floor(v) + 0.5 : std::round(v); }

  QPointF operator()(QPointF unit) const {
    const QPointF p(box.left() + unit.x() * box.width(), box.top() + unit.y() * box.height());
    if (!snap) return p;
    return QPointF(OnGrid(p.x()), OnGrid(p.y()));
  }
};

QPainterPath StrokePath(const Stroke& stroke, const Placement& place) {
  std::vector<QPointF> points;
  for (const QPointF& p : stroke.points) points.push_back(place(p));
  QPainterPath path(points.front());
  const int last = static_cast<int>(points.size()) - 1;
  for (int i = 0; i < last; ++i) {
    if (stroke.shape == Shape::kLine) {
      path.lineTo(points[i + 1]);
      continue;
    }
    const QPointF& before = points[std::max(i - 1, 0)];
    const QPointF& after = points[std::min(i + 2, last)];
    path.cubicTo(points[i] + (points[i + 1] - before) / 6, points[i + 1] - (after - points[i]) / 6,
                 points[i + 1]);
  }
  return path;
}

QPen BrushPen(QRgb color, double width, bool snap) {
  return snap ? QPen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
              : QPen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Shadows go under every stroke first, so that no shadow falls across a
// stroke drawn earlier.
void PaintLettering(QPainter& painter, const std::vector<GlyphBox>& glyphs, double size,
                    double width, bool snap) {
  const double drop = snap ? std::max(1.0, std::round(0.012 * size)) : 0.012 * size;
  const bool odd_width = std::fmod(width, 2.0) == 1.0;
  std::vector<std::pair<QPainterPath, Ink>> paths;
  for (const GlyphBox& glyph : glyphs) {
    const QRectF box(glyph.box.x() * size, glyph.box.y() * size, glyph.box.width() * size,
                     glyph.box.height() * size);
    for (const Stroke& stroke : glyph.strokes) {
      paths.emplace_back(StrokePath(stroke, Placement{box, odd_width, snap}), stroke.ink);
    }
  }
  for (const auto& [path, ink] : paths) {
    painter.strokePath(path.translated(0, drop), BrushPen(kShadow, width, snap));
  }
  for (const auto& [path, ink] : paths) {
    painter.strokePath(path, BrushPen(InkColor(ink), width, snap));
  }
}

std::vector<GlyphBox> FullLettering() {
  return {
      {CaiGlyph(), QRectF(0.36, 0.295, 0.28, 0.28)},
      {ShuGlyph(), QRectF(0.195, 0.605, 0.295, 0.295)},
      {ZiGlyph(), QRectF(0.51, 0.605, 0.295, 0.295)},
  };
}

std::vector<GlyphBox> CompactLettering() {
  return {
      {CompactCaiGlyph(), QRectF(0.375, 0.25, 0.25, 0.25)},
      {DigitOne(), QRectF(0.1875, 0.5625, 0.0625, 0.25)},
      {DigitTwo(), QRectF(0.375, 0.5625, 0.125, 0.25)},
      {DigitThree(), QRectF(0.625, 0.5625, 0.125, 0.25)},
  };
}

}  // namespace

QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // Fixed at 96 dpi: Qt's default comes from the screen, when there is one.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintCone(painter, size);
  if (size >= kFullDetailSize) {
    PaintLettering(painter, FullLettering(), size, kBrushWidth * size, false);
  } else {
    PaintLettering(painter, CompactLettering(), size, size >= 32 ? 2.0 : 1.0, true);
  }
  painter.end();
  return image;
}

}  // namespace kadrimo
