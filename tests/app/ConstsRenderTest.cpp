// The crosshair pointer, pixel for pixel.
#include "app/Consts.h"

#include <allegro.h>
#include <gtest/gtest.h>

// Consts::init builds the sprite, each of its 225 pixels is compared with the picture below, and
// cleanup then frees it.
TEST(Crosshair, WhiteArmsEdgedInBlackAroundAWhiteCentre) {
  Consts::init();
  ASSERT_NE(nullptr, Consts::mouse_sprite);
  ASSERT_EQ(15, Consts::mouse_sprite->w);
  ASSERT_EQ(15, Consts::mouse_sprite->h);
  // W white, B black, . transparent (the mask colour 255, 0, 255).
  const char* const picture[15] = {
      "...............",
      "......BWB......",
      "......BWB......",
      "......BWB......",
      "......BWB......",
      "...............",
      ".BBBB..B..BBBB.",
      ".WWWW.BWB.WWWW.",
      ".BBBB..B..BBBB.",
      "...............",
      "......BWB......",
      "......BWB......",
      "......BWB......",
      "......BWB......",
      "...............",
  };
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x) {
      char symbol = picture[y][x];
      // makecol packs each colour for the current colour depth, so the expected values match what
      // getpixel returns.
      int expected = symbol == 'W'   ? makecol(255, 255, 255)
                     : symbol == 'B' ? makecol(0, 0, 0)
                                     : makecol(255, 0, 255);
      EXPECT_EQ(expected, getpixel(Consts::mouse_sprite, x, y)) << "at " << x << ", " << y;
    }
  }
  Consts::cleanup();
  // cleanup leaves the pointer null rather than dangling, so a repeated call has nothing to free.
  EXPECT_EQ(nullptr, Consts::mouse_sprite);
  Consts::cleanup();  // a second clean-up does nothing
}
