#pragma once

#include <QPointF>
#include <vector>

namespace kadrimo {

enum class Ink { kWhite, kGreen, kPink, kBlue };

// kLine joins the points with straight segments; kCurve runs a smooth
// Catmull-Rom curve through all of them.
enum class Shape { kLine, kCurve };

// One pen movement. Points lie in the glyph's unit square, x right, y down;
// a stroke may reach a little past its edges.
struct Stroke {
  Ink ink;
  Shape shape;
  std::vector<QPointF> points;
};

// Hand-lettered strokes for the title, drawn in writing order.
std::vector<Stroke> CaiGlyph();  // 猜, its 月 carries a blue 3
std::vector<Stroke> ShuGlyph();  // 数
std::vector<Stroke> ZiGlyph();   // 字, its roof dot is a green 1, its 子 a pink 2

// Square-cornered marks for the small sizes, where a few pixels must carry
// the title: the cross of 猜's 龶 for 猜, the digits themselves for 数字.
std::vector<Stroke> CompactCaiGlyph();
std::vector<Stroke> DigitOne();    // green
std::vector<Stroke> DigitTwo();    // pink
std::vector<Stroke> DigitThree();  // blue

}  // namespace kadrimo
