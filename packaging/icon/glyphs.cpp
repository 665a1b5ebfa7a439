/*
 * Holds the title's lettering as pen strokes, built afresh on each call. The icon painter scales
 * the points into a box and paints in list order, so a later stroke covers an earlier one where
 * they cross. Every stroke needs at least one point, since its path starts there. The compact mark
 * and the digits use straight lines only, whose points are then snapped to the pixel grid.
 */
#include "glyphs.h"

namespace kadrimo {

// A hook is a stroke of its own, starting where the curve before it ends: one smooth curve through
// both would round the corner. The two blue curves meet at (0.64, 0.69) for the same reason.
std::vector<Stroke> CaiGlyph() {
  return {
      // 犭
      {Ink::kWhite, Shape::kCurve, {{0.32, 0.05}, {0.22, 0.17}, {0.06, 0.27}}},
      {Ink::kWhite,
       Shape::kCurve,
       {{0.07, 0.10}, {0.20, 0.24}, {0.26, 0.46}, {0.25, 0.72}, {0.21, 0.95}}},
      {Ink::kWhite, Shape::kLine, {{0.21, 0.95}, {0.12, 0.87}}},
      {Ink::kWhite, Shape::kCurve, {{0.25, 0.50}, {0.15, 0.65}, {0.03, 0.75}}},
      // 龶
      {Ink::kWhite, Shape::kLine, {{0.50, 0.12}, {0.90, 0.10}}},
      {Ink::kWhite, Shape::kLine, {{0.53, 0.24}, {0.87, 0.23}}},
      {Ink::kWhite, Shape::kLine, {{0.70, 0.02}, {0.70, 0.37}}},
      {Ink::kWhite, Shape::kLine, {{0.43, 0.38}, {0.97, 0.36}}},
      // 月: the left stroke, then a flat-topped 3 as frame and inner bar
      {Ink::kWhite, Shape::kCurve, {{0.52, 0.48}, {0.52, 0.76}, {0.44, 0.97}}},
      {Ink::kBlue, Shape::kCurve, {{0.58, 0.48}, {0.80, 0.47}, {0.89, 0.57}, {0.64, 0.69}}},
      {Ink::kBlue,
       Shape::kCurve,
       {{0.64, 0.69}, {0.88, 0.74}, {0.89, 0.90}, {0.74, 0.97}, {0.60, 0.93}}},
  };
}

// 米 sits above 女 in the left half, up to x 0.50; 攵 fills the right from 0.52.
std::vector<Stroke> ShuGlyph() {
  return {
      // 米
      {Ink::kWhite, Shape::kLine, {{0.10, 0.06}, {0.16, 0.16}}},
      {Ink::kWhite, Shape::kLine, {{0.42, 0.05}, {0.35, 0.16}}},
      {Ink::kWhite, Shape::kLine, {{0.04, 0.25}, {0.49, 0.23}}},
      {Ink::kWhite, Shape::kLine, {{0.26, 0.02}, {0.26, 0.46}}},
      {Ink::kWhite, Shape::kCurve, {{0.24, 0.28}, {0.17, 0.36}, {0.07, 0.42}}},
      {Ink::kWhite, Shape::kLine, {{0.29, 0.29}, {0.45, 0.40}}},
      // 女
      {Ink::kWhite, Shape::kLine, {{0.24, 0.50}, {0.12, 0.74}}},
      {Ink::kWhite, Shape::kCurve, {{0.12, 0.74}, {0.30, 0.83}, {0.46, 0.97}}},
      {Ink::kWhite, Shape::kCurve, {{0.39, 0.64}, {0.32, 0.83}, {0.08, 0.97}}},
      {Ink::kWhite, Shape::kLine, {{0.03, 0.66}, {0.50, 0.64}}},
      // 攵
      {Ink::kWhite, Shape::kCurve, {{0.70, 0.03}, {0.65, 0.20}, {0.56, 0.35}}},
      {Ink::kWhite, Shape::kLine, {{0.66, 0.20}, {0.97, 0.18}}},
      {Ink::kWhite, Shape::kCurve, {{0.87, 0.20}, {0.81, 0.50}, {0.68, 0.77}, {0.52, 0.97}}},
      {Ink::kWhite, Shape::kCurve, {{0.64, 0.42}, {0.78, 0.72}, {0.98, 0.95}}},
  };
}

std::vector<Stroke> ZiGlyph() {
  return {
      // 宀 with a 1 for its dot
      {Ink::kGreen, Shape::kLine, {{0.42, 0.03}, {0.52, -0.07}, {0.52, 0.22}}},
      {Ink::kWhite, Shape::kLine, {{0.10, 0.24}, {0.09, 0.38}}},
      {Ink::kWhite, Shape::kLine, {{0.10, 0.25}, {0.92, 0.24}, {0.84, 0.37}}},
      // 子 with a 2 for its upper stroke and crossbar
      {Ink::kPink,
       Shape::kCurve,
       {{0.26, 0.52}, {0.46, 0.42}, {0.68, 0.48}, {0.62, 0.60}, {0.20, 0.75}}},
      {Ink::kPink, Shape::kLine, {{0.20, 0.75}, {0.90, 0.73}}},
      {Ink::kWhite, Shape::kCurve, {{0.50, 0.62}, {0.51, 0.82}, {0.50, 0.96}}},
      {Ink::kWhite, Shape::kLine, {{0.50, 0.96}, {0.39, 0.89}}},
  };
}

// At 16 px the top bar snaps to x 6.5 to 9.5 and the base to 6.5 to 10.5, so the base stays
// longer.
std::vector<Stroke> CompactCaiGlyph() {
  return {
      {Ink::kWhite, Shape::kLine, {{0.20, 0.25}, {0.80, 0.25}}},
      {Ink::kWhite, Shape::kLine, {{0.50, 0.00}, {0.50, 0.90}}},
      {Ink::kWhite, Shape::kLine, {{0.00, 0.90}, {1.00, 0.90}}},
  };
}

// At 16 px the box is 1 by 4 pixels, so the flag starts one pixel left of the stem and one below
// its top.
std::vector<Stroke> DigitOne() {
  return {{Ink::kGreen, Shape::kLine, {{0.00, 0.25}, {1.00, 0.00}, {1.00, 1.00}}}};
}

// One unbroken line, so the pen's joins close the corners; at 16 px it covers 3 by 5 pixels.
std::vector<Stroke> DigitTwo() {
  return {
      {Ink::kPink,
       Shape::kLine,
       {{0.00, 0.00}, {1.00, 0.00}, {1.00, 0.50}, {0.00, 0.50}, {0.00, 1.00}, {1.00, 1.00}}},
  };
}

// The middle bar is shorter where pixels allow: at 32 px it starts at x 22 against 20 for the
// outer arms, at 16 px both snap to 10.5.
std::vector<Stroke> DigitThree() {
  return {
      {Ink::kBlue, Shape::kLine, {{0.00, 0.00}, {1.00, 0.00}, {1.00, 1.00}, {0.00, 1.00}}},
      {Ink::kBlue, Shape::kLine, {{0.40, 0.50}, {1.00, 0.50}}},
  };
}

}  // namespace kadrimo
