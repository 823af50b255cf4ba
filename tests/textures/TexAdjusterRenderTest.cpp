// The adjuster's picture: the texture at real size with its top-left texel at screen
// (384, 160), and each corner drawn where its coordinates put it.
#include <allegro.h>
#include <gtest/gtest.h>

#include "model/Face3D.h"
#include "tests/gui/GuiTestSupport.h"
#include "textures/TexAdjuster.h"

TEST(TexAdjusterRender, TheTextureSitsUnderTheDragAreaAndCornersLieOnTheirTexels) {
  ScopedScreen screenBitmap(1024, 768);
  TexAdjuster adjuster;
  ASSERT_EQ(0, adjuster.init());
  BITMAP* texture = create_bitmap(64, 32);
  const Color fill(10, 120, 30);
  clear_to_color(texture, fill.allC());
  Face3D face(Face3D::QUAD);
  const int corners[4][2] = {{10, 10}, {50, 10}, {50, 30}, {10, 30}};
  for (int k = 0; k < 4; ++k) {
    Face3D::vtx corner;
    Face3D::buildVtx(&corner, k, corners[k][0], corners[k][1]);
    face.setVertex(k, &corner);
  }
  adjuster.begin(&face, texture);
  adjuster.redrawScreen();

  BITMAP* shown = screenBitmap.get();
  const Color white(255, 255, 255);
  EXPECT_EQ(fill, pixelColor(shown, 384, 160));
  EXPECT_EQ(fill, pixelColor(shown, 384 + 63, 160 + 31));
  EXPECT_EQ(Color(80, 80, 80), pixelColor(shown, 384 + 64, 160 + 20)) << "not stretched";
  EXPECT_EQ(fill, pixelColor(shown, 384 + 30, 160 + 20)) << "inside the face, off its sides";
  // Corner 0 at texel (10, 10): its square from P - 2 to P + 2, the side to corner 1 through
  // P, and its numeral "I" five pixels to the right.
  EXPECT_EQ(white, pixelColor(shown, 394 - 2, 170 - 2));
  EXPECT_EQ(white, pixelColor(shown, 394 + 2, 170 + 2));
  EXPECT_EQ(white, pixelColor(shown, 394 + 20, 170));
  EXPECT_EQ(white, pixelColor(shown, 394 + 5, 170 + 4));
  // Corner 2 at (50, 30) closes the quad through corner 3.
  EXPECT_EQ(white, pixelColor(shown, 384 + 30, 160 + 30));
  EXPECT_EQ(Color(200, 200, 0), pixelColor(shown, 256 + 10, 100 + 200));
  adjuster.finish(false);
  adjuster.cleanup();
  destroy_bitmap(texture);
}
