// The face properties preview: the first selected face drawn flat, Gouraud shaded or
// textured at its fixed corners, with the corner markers.
#include <allegro.h>
#include <gtest/gtest.h>

#include "editor/Dialogs.h"
#include "editor/FaceProperties.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"
#include "tests/gui/GuiTestSupport.h"
#include "textures/TexAdjuster.h"
#include "textures/TexManager.h"

namespace {

// LEFT and RIGHT fill the two halves of the test texture, so one sampled pixel tells which half of
// the texture the preview put at that spot.
const Color LEFT(230, 40, 40);
const Color RIGHT(40, 40, 230);
// The preview panel's background as read back; a pixel equal to it shows that no face was drawn
// there.
const Color PANEL(64, 64, 64);

class FacePropertiesRender : public testing::Test {
 protected:
  void SetUp() override {
    buffer = create_bitmap(1024, 768);
    // Black first, so a pixel still black after a redraw shows the preview left that part of the
    // buffer alone.
    clear_to_color(buffer, 0);
    for (int i = 0; i < 4; ++i) {
      Vertex3D vertex(static_cast<float>(i), 0, 0);
      object.addVertex(&vertex);
    }
    // One quad over all four vertices, in a colour that differs from the panel and both texture
    // halves, so the flat fill is easy to tell apart.
    object.addFace(0, 1, 2, 3)->setColor(Color(90, 200, 90));
    // A 64 x 32 texture: left half LEFT, right half RIGHT.
    BITMAP* texture = create_bitmap(64, 32);
    rectfill(texture, 0, 0, 31, 31, LEFT.allC());
    rectfill(texture, 32, 0, 63, 31, RIGHT.allC());
    save_bitmap(dir.file("halves.bmp").c_str(), texture, nullptr);
    destroy_bitmap(texture);
    // If the texture fails to load the test stops here, so the textured case never runs against an
    // empty set.
    ASSERT_NE(nullptr, texManager.newTexture(dir.file("halves.bmp")));
  }
  void TearDown() override { destroy_bitmap(buffer); }

  Color at(int x, int y) const { return pixelColor(buffer, x, y); }

  TempDir dir;
  BITMAP* buffer = nullptr;
  Dialogs dialogs;  // not built: the preview reads no element
  Object3D object;
  IndexList selected;
  TexManager texManager;
  TexAdjuster adjuster;
  // Declared last so that every member it is given is already built, since members are built in
  // declaration order.
  FaceProperties properties{object, selected, dialogs, texManager, adjuster};
};

}  // namespace

TEST_F(FacePropertiesRender, WithoutASelectionOnlyThePanelAndItsNotice) {
  properties.redraw(buffer);
  EXPECT_EQ(PANEL, at(52, 52));
  EXPECT_EQ(Color(200, 200, 0), at(60, 300));
  EXPECT_EQ(Color(0, 0, 0), at(781, 300)) << "the rest keeps what was there";
  EXPECT_EQ(PANEL, at(410, 200)) << "no face drawn";
  int white = 0;
  // Counting white pixels along one row does not depend on where each glyph falls; more than ten
  // between x 340 and 489 shows the notice was written.
  for (int x = 340; x < 490; ++x) white += at(x, 278) == Color(255, 255, 255);
  EXPECT_GT(white, 10) << "\"No face selected\" on row 275 to 282";
}

TEST_F(FacePropertiesRender, AFlatFaceIsFilledWithItsColourAndEachCornerHasAMarker) {
  selected.add(0);
  properties.redraw(buffer);
  EXPECT_EQ(Color(90, 200, 90), at(410, 200));
  EXPECT_EQ(PANEL, at(300, 120)) << "outside the quad (330,100) (290,280) (530,300) (490,130)";
  // Marker of corner 1 at (285, 275): grey inside, light top-left edge, dark bottom-right.
  EXPECT_EQ(Color(130, 130, 130), at(290, 280));
  EXPECT_EQ(Color(180, 180, 180), at(285, 280));
  EXPECT_EQ(Color(100, 100, 100), at(294, 280));
  EXPECT_EQ(Color(130, 130, 130), at(490, 130)) << "corner 3's marker";
}

TEST_F(FacePropertiesRender, ATexturedFaceShowsItsOwnCoordinates) {
  selected.add(0);
  properties.applyTexture(0);  // corners (0,0) (0,32) (64,32) (64,0): the left side is u = 0
  properties.redraw(buffer);
  EXPECT_EQ(LEFT, at(330, 190));
  EXPECT_EQ(RIGHT, at(490, 200));

  properties.rotateTexture();
  properties.rotateTexture();  // half a turn: the halves swap sides
  properties.redraw(buffer);
  EXPECT_EQ(RIGHT, at(330, 190));
  EXPECT_EQ(LEFT, at(490, 200));

  // Only texture 0 is loaded, so index 5 lies past the set and the face falls back to its own flat
  // colour.
  object.getFace(0)->setTexture(5);  // past the set: drawn flat
  properties.redraw(buffer);
  EXPECT_EQ(Color(90, 200, 90), at(410, 200));
}

TEST_F(FacePropertiesRender, AGouraudFaceBlendsItsCornerColours) {
  selected.add(0);
  Face3D* face = object.getFace(0);
  face->setGouraud(true);
  const Color corners[4] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255),
                            Color(255, 255, 255)};
  for (int k = 0; k < 4; ++k) {
    Face3D::vtx corner;
    face->getVertex(k, &corner);
    corner.color = corners[k];
    face->setVertex(k, &corner);
  }
  properties.redraw(buffer);
  // Corner 0 is red and sits near (330, 100); a pixel just inside it should be mostly red, and
  // only bounds are checked because the shading blends toward the other corners.
  Color nearRed = at(332, 112);
  EXPECT_GT(nearRed.r(), 200);
  EXPECT_LT(nearRed.g(), 60);
  // Corner 1, green, sits near (290, 280); the same kind of bounds check applies there.
  Color nearGreen = at(300, 270);
  EXPECT_GT(nearGreen.g(), 200);
  EXPECT_LT(nearGreen.r(), 60);
}
