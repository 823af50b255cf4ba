// Colours stay within 0..255 whatever is done to them.
#include "model/Color.h"

#include <allegro.h>
#include <gtest/gtest.h>

namespace {

// Checks each channel on its own, so a failure names the channel that is wrong.
void expectRGB(const Color& color, int r, int g, int b) {
  EXPECT_EQ(r, color.r());
  EXPECT_EQ(g, color.g());
  EXPECT_EQ(b, color.b());
}

}  // namespace

TEST(Color, ClampsEveryComponentSeparately) {
  // Each component is clamped on its own: 300 becomes 255, -5 becomes 0, and 128 is kept.
  expectRGB(Color(300, -5, 128), 255, 0, 128);
  Color color;
  color.setG(256);
  expectRGB(color, 0, 255, 0);
  color.setRGB(-1, 999, 7);
  expectRGB(color, 0, 255, 7);
  // Subtraction clamps each channel after subtracting: 100 - 150 = -50 becomes 0, 100 - 50 = 50,
  // and 100 - 100 = 0.
  expectRGB(Color(100, 100, 100) - Color(150, 50, 100), 0, 50, 0);
  // Addition clamps the same way: 200 + 100 = 300 becomes 255, while 200 and 150 stay in range.
  expectRGB(Color(200, 100, 50) + Color(100, 100, 100), 255, 200, 150);
}

TEST(Color, ScaleTruncatesThenClamps) {
  const struct {
    int percent, r, g, b;
  } cases[] = {{150, 255, 150, 75}, {-10, 0, 0, 0}, {100, 200, 100, 50},
               {50, 100, 50, 25},   {33, 66, 33, 16}, {2000000000, 255, 255, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    Color color(200, 100, 50);
    color.scale(c.percent);
    expectRGB(color, c.r, c.g, c.b);
  }
}

TEST(Color, NamedColorsAndUnknownNamesGiveBlack) {
  expectRGB(Color(Color::WHITE), 255, 255, 255);
  expectRGB(Color(Color::RED), 255, 0, 0);
  expectRGB(Color(Color::GREEN), 0, 255, 0);
  expectRGB(Color(Color::BLUE), 0, 0, 255);
  expectRGB(Color(Color::YELLOW), 255, 255, 0);
  expectRGB(Color(Color::BLACK), 0, 0, 0);
  // Values outside the named constants, above or below them, give black.
  expectRGB(Color(6), 0, 0, 0);
  expectRGB(Color(-1), 0, 0, 0);
}

TEST(Color, AllegroColorIsMakecolOfTheCurrentDepth) {
  Color color(12, 34, 56);
  // allC is compared with makecol at the colour depth that is current when the test runs.
  EXPECT_EQ(makecol(12, 34, 56), color.allC());
  EXPECT_EQ(color.allC(), color.getAllegroColor());
}
