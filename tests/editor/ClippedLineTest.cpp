// Lines cut to the bitmap before Allegro draws them.
#include <allegro.h>
#include <gtest/gtest.h>

#include "editor/ClippedLine.h"

TEST(ClippedLine, CutsSegmentsToTheRectangle) {
  const struct {
    double x1, y1, x2, y2;
    bool visible;
    double ex1, ey1, ex2, ey2;
  } cases[] = {
      {10, 10, 20, 30, true, 10, 10, 20, 30},          // inside: unchanged
      {-100, 50, 500, 50, true, 0, 50, 383, 50},       // through, left to right
      {50, 1e8, 50, -1e8, true, 50, 383, 50, 0},       // through, far ends
      {192, 192, 1e8, 192, true, 192, 192, 383, 192},  // one end far away
      {-10, -10, -1, 400, false, 0, 0, 0, 0},          // left of it
      {400, 0, 0, 400, true, 383, 17, 17, 383},        // across a corner
      {500, 500, 500, 500, false, 0, 0, 0, 0},         // a point outside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << ", " << c.y1 << " - " << c.x2 << ", " << c.y2);
    double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    ASSERT_EQ(c.visible, ClippedLine::clip(x1, y1, x2, y2, 383, 383));
    if (!c.visible) continue;
    EXPECT_NEAR(c.ex1, x1, 1e-6);
    EXPECT_NEAR(c.ey1, y1, 1e-6);
    EXPECT_NEAR(c.ex2, x2, 1e-6);
    EXPECT_NEAR(c.ey2, y2, 1e-6);
  }
}

TEST(ClippedLine, DrawsOnlyTheVisiblePartOfAFarReachingLine) {
  BITMAP* bitmap = create_bitmap(384, 384);
  clear_to_color(bitmap, 0);
  const int red = makecol(255, 0, 0);
  ClippedLine::draw(bitmap, 100, 100, 1e8, 100, red);
  EXPECT_EQ(0, getpixel(bitmap, 99, 100));
  EXPECT_EQ(red, getpixel(bitmap, 100, 100));
  EXPECT_EQ(red, getpixel(bitmap, 383, 100));
  ClippedLine::draw(bitmap, -1e8, -1e8, -5, 600, red);  // wholly outside: nothing
  int drawn = 0;
  for (int y = 0; y < 384; ++y) {
    for (int x = 0; x < 384; ++x) drawn += getpixel(bitmap, x, y) == red;
  }
  EXPECT_EQ(284, drawn);
  destroy_bitmap(bitmap);
}
