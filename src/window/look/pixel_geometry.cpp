/*
 * Converts the control table's twips and points to whole pixels, rounding edges rather than widths
 * and heights.
 */
#include "window/look/pixel_geometry.h"

#include <cmath>

namespace kadrimo {
namespace {

// For edges from 0 up, since the division truncates towards zero: 12612 gives 12619 / 15 = 841.
int EdgeToPixel(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

}  // namespace

QRect TwipsToPixels(int left, int top, int width, int height) {
  const int x = EdgeToPixel(left);
  const int y = EdgeToPixel(top);
  return QRect(x, y, EdgeToPixel(left + width) - x, EdgeToPixel(top + height) - y);
}

int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 4.0 / 3.0)); }

}  // namespace kadrimo
