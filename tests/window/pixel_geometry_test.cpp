/*
 * Checks the conversion of twips and points to pixels with values worked out by hand.
 */
#include "window/look/pixel_geometry.h"

#include <gtest/gtest.h>

#include <QRect>

namespace kadrimo {
namespace {

TEST(PixelGeometryTest, EdgesGoToTheNearestPixelSoSeamsStayOnePixel) {
  EXPECT_EQ(TwipsToPixels(0, 360, 5652, 5292), QRect(0, 24, 377, 353));
  EXPECT_EQ(TwipsToPixels(6120, 1320, 975, 612), QRect(408, 88, 65, 41));
  const QRect left = TwipsToPixels(5880, 3120, 1092, 612);  // Label1(0)
  const QRect right = TwipsToPixels(6960, 3120, 732, 612);  // Label2(1)
  // Label1(0) ends at 465 and Label2(1) starts at 464, so they share one column of pixels.
  EXPECT_EQ(left.right() + 1 - right.left(), 1);
  EXPECT_EQ(PointsToPixels(13.5), 18);
  EXPECT_EQ(PointsToPixels(72), 96);
  EXPECT_EQ(PointsToPixels(9), 12);
}

}  // namespace
}  // namespace kadrimo
