// The alert box's look: a red vertical ramp one pixel wider than the box, a yellow frame 3
// pixels in, and the text centred at 30 pixels from the top. On a 400 x 200 screen the box
// spans (72, 50) .. (328, 149).
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/GUI_Alert.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// The ramp's top row is EDGE and its middle rows MIDDLE. UNTOUCHED is the black the tests expect
// wherever the alert drew nothing.
const Color EDGE(150, 0, 0);
const Color MIDDLE(200, 0, 0);
const Color FRAME(230, 230, 0);
const Color TEXT(200, 200, 0);
const Color UNTOUCHED(0, 0, 0);

// TearDown destroys every element the GUI manager holds, so the button an alert creates does not
// carry over into the next test.
class AlertRender : public testing::Test {
 protected:
  void TearDown() override { GUI_Manager::destroyAllElements(); }
  // Reads one pixel of the fixture's screen, so each expectation compares whole colours rather
  // than raw packed values.
  Color at(int x, int y) const { return pixelColor(screenBitmap.get(), x, y); }

  // On 400 x 200 the 256 x 100 box lands at ((400 - 256) / 2, (200 - 100) / 2) = (72, 50). The
  // one-pixel-wider ramp then reaches column 328.
  ScopedScreen screenBitmap{400, 200};
};

}  // namespace

TEST_F(AlertRender, BoxBackgroundAndFrame) {
  GUI_Alert alert("Hello");
  // These are asserted first because every coordinate in the table below assumes the box starts at
  // (72, 50).
  ASSERT_EQ(72, alert.getX());
  ASSERT_EQ(50, alert.getY());
  alert.drawBox();
  const struct {
    const char* what;
    int x, y;
    Color expected;
  } cases[] = {
      {"top left corner", 72, 50, EDGE},
      {"middle row", 100, 100, MIDDLE},
      {"middle row, last column", 328, 100, MIDDLE},
      {"right of the box", 329, 100, UNTOUCHED},
      {"left of the box", 71, 100, UNTOUCHED},
      {"above the box", 100, 49, UNTOUCHED},
      {"below the box", 100, 150, UNTOUCHED},
      {"frame left", 75, 100, FRAME},
      {"frame right", 325, 100, FRAME},
      {"frame top", 100, 53, FRAME},
      {"frame bottom", 100, 147, FRAME},
      {"frame top left corner", 75, 53, FRAME},
      {"frame bottom right corner", 325, 147, FRAME},
      {"outside the frame", 74, 100, MIDDLE},
      {"inside the frame", 76, 100, MIDDLE},
      {"outside the frame on the right", 326, 100, MIDDLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " at " << c.x << "," << c.y);
    EXPECT_EQ(c.expected, at(c.x, c.y));
  }
  // The ramp darkens again towards the bottom row.
  Color bottom = at(100, 149);
  // The bottom row is still pure red, brighter than the top edge but darker than row 120. So the
  // ramp rises from the top and falls again, rather than going one way.
  EXPECT_EQ(0, bottom.g());
  EXPECT_GT(bottom.r(), EDGE.r());
  EXPECT_LT(bottom.r(), at(100, 120).r());
}

TEST_F(AlertRender, TextIsCentredOnTheBoxThirtyPixelsBelowItsTop) {
  GUI_Alert alert("Hello");
  alert.drawBox();
  // Minima start at the screen size and maxima at -1, so maxX stays -1 when no pixel has the text
  // colour.
  int minX = 400, maxX = -1, minY = 200, maxY = -1;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (at(x, y) != TEXT) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // "Hello" is 40 pixels wide, centred on x = 200: columns 180 .. 219, rows 80 .. 87.
  ASSERT_GE(maxX, 0) << "no text drawn";
  // These two checks keep the ink inside the text's cell. The next two require ink near both ends
  // of the cell, so a few stray pixels in the middle cannot pass.
  EXPECT_GE(minX, 180);
  EXPECT_LE(maxX, 219);
  EXPECT_LT(minX, 190);
  EXPECT_GT(maxX, 210);
  // Rows 80 to 87 are the box top 50 plus 30, eight rows of the 8-pixel font.
  EXPECT_GE(minY, 80);
  EXPECT_LE(maxY, 87);
}

TEST_F(AlertRender, MovedBoxDrawsAtItsNewPlace) {
  GUI_Alert alert("");
  // The box's origin moves to (10, 20). The one-pixel-wider ramp therefore ends at column 10 + 256
  // = 266, and 267 stays black.
  alert.setPos(10, 20);
  alert.drawBox();
  EXPECT_EQ(EDGE, at(10, 20));
  EXPECT_EQ(FRAME, at(13, 23));
  EXPECT_EQ(EDGE, at(266, 20));
  EXPECT_EQ(UNTOUCHED, at(267, 20));
  // (300, 140) lies inside where the centred box would be (72..328, 50..149), so black there shows
  // the box was not drawn at its old place as well.
  EXPECT_EQ(UNTOUCHED, at(300, 140)) << "nothing at the centred place";
}
