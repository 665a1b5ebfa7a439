#pragma once

#include <QRect>

namespace kadrimo {

inline constexpr int kTwipsPerPixel = 15;

// Each edge goes to the nearest whole pixel, halves upward, so neighbours
// that share a seam in twips share it in pixels too (at most one pixel of
// overlap for a 12-twip seam).
QRect TwipsToPixels(int left, int top, int width, int height);

// Points to pixels at 96 dpi (4/3 pixel a point), to the nearest pixel.
int PointsToPixels(double points);

}  // namespace kadrimo
