// The face properties operations: texture coordinates from assigning, tiling and rotating,
// the tile fields' clamps, refusals, the check boxes carried on opening and closing, the
// preview's mode and its corner markers.
#include <allegro.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editor/Dialogs.h"
#include "editor/FaceProperties.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/textures/TextureFiles.h"
#include "textures/TexAdjuster.h"
#include "textures/TexManager.h"

namespace {

using Coords = std::vector<std::pair<int, int>>;

// Coordinates that tell the corners apart: A, B, C, D.
const Coords ABCD = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};

// Unlike the render fixture, this one builds the dialogs, because these tests read and write the
// tile fields and the check boxes. Face 2 is never selected and serves as the control that must
// stay as it was.
class FacePropertiesTest : public testing::Test {
 protected:
  void SetUp() override {
    // Builds the dialog elements the properties read; TearDown clears them again.
    dialogs.init();
    for (int i = 0; i < 4; ++i) {
      Vertex3D vertex(static_cast<float>(i), 0, 0);
      object.addVertex(&vertex);
    }
    object.addFace(0, 1, 2, 3);  // face 0: a quad
    object.addFace(0, 1, 2);     // face 1: a triangle
    object.addFace(3, 2, 1, 0);  // face 2: never selected
    // A 64 x 32 texture, so the width and height can be seen separately in every expected
    // coordinate.
    ASSERT_TRUE(writeTextureFile(dir.file("wide.bmp"), 64, 32));
    ASSERT_NE(nullptr, texManager.newTexture(dir.file("wide.bmp")));
  }
  void TearDown() override { dialogs.clear(); }

  Face3D& face(int i) { return *object.getFace(i); }
  static Coords coords(const Face3D& f) {
    Coords result;
    for (int k = 0; k < f.getVertexCount(); ++k) result.push_back({f.corner(k).tx, f.corner(k).ty});
    return result;
  }
  // Gives corner k the coordinates c[k], vertex 10 + k and a colour of its own.
  static void setCoords(Face3D& f, const Coords& c) {
    for (int k = 0; k < f.getVertexCount(); ++k) {
      Face3D::vtx corner;
      // Vertex 10 + k and colour (k, k, k) mark each corner, so the rotation tests can check that
      // only tx and ty moved while index and colour stayed in place.
      Face3D::buildVtx(&corner, 10 + k, c[k].first, c[k].second);
      corner.color = Color(k, k, k);
      f.setVertex(k, &corner);
    }
  }
  void select(std::initializer_list<int> faces) {
    // Clearing first lets each case in a loop start from its own selection only.
    selected.clear();
    for (int f : faces) selected.add(f);
  }

  ScopedToolkitTheme theme;
  ScopedScreen screenBitmap{1024, 768};
  TempDir dir;
  Dialogs dialogs;
  Object3D object;
  IndexList selected;
  TexManager texManager;
  TexAdjuster adjuster;
  FaceProperties properties{object, selected, dialogs, texManager, adjuster};
};

}  // namespace

TEST_F(FacePropertiesTest, AssigningGivesEverySelectedFaceOneCopyOfTheTexture) {
  select({0, 1});
  setCoords(face(2), ABCD);
  // Each selected face gets the corners of one copy of the 64 x 32 texture: (0,0) (0,32) (64,32)
  // (64,0) for the quad, and the first three of those for the triangle. Face 2 is unselected and
  // keeps ABCD and texture -1.
  properties.applyTexture(0);
  EXPECT_EQ((Coords{{0, 0}, {0, 32}, {64, 32}, {64, 0}}), coords(face(0)));
  EXPECT_EQ((Coords{{0, 0}, {0, 32}, {64, 32}}), coords(face(1)));
  EXPECT_EQ(0, face(0).getTexture());
  EXPECT_EQ(0, face(1).getTexture());
  EXPECT_EQ(ABCD, coords(face(2)));
  EXPECT_EQ(-1, face(2).getTexture());

  // The manager closed with no texture selected: the texture goes, the coordinates are zero.
  properties.applyTexture(-1);
  EXPECT_EQ(-1, face(0).getTexture());
  // The triangle's three corners are all reset to (0, 0).
  EXPECT_EQ((Coords{{0, 0}, {0, 0}, {0, 0}}), coords(face(1)));
}

TEST_F(FacePropertiesTest, TileCountsAreClampedToOneToFiftyAndTheClampIsShown) {
  // Each case pairs the field text with the count read and the text written back. "51" and the
  // 20-digit number both clamp to 50 and show "50". Empty text, letters, "0" and "-3" give 1. "7x"
  // reads as 7, but the field keeps "7x" as typed.
  const struct {
    const char* text;
    int count;
    const char* shown;
  } cases[] = {{"0", 1, "1"},    {"", 1, "1"},
               {"ab", 1, "1"},   {"-3", 1, "1"},
               {"2", 2, "2"},    {"50", 50, "50"},
               {"51", 50, "50"}, {"99", 50, "50"},
               {"7x", 7, "7x"},  {"99999999999999999999", 50, "50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string shown;
    EXPECT_EQ(c.count, FaceProperties::tileCount(c.text, &shown));
    EXPECT_EQ(c.shown, shown);
  }
}

TEST_F(FacePropertiesTest, TilingCoversTheFirstSelectedFaceOnlyAndWritesTheFieldsBack) {
  // Tiling stretches the coordinates over tileX by tileY copies. For example, 2 x 3 on 64 x 32
  // reaches (128, 96). "0" and "99" clamp to 1 and 50, giving 64 and 32 * 50 = 1600. Fields that
  // cannot be read give one copy. The corner order here runs (0,0) (w,0) (w,h) (0,h), not the
  // order used by assigning.
  const struct {
    int first;
    const char *tileX, *tileY;
    Coords result;
    const char *shownX, *shownY;
  } cases[] = {
      {0, "2", "3", {{0, 0}, {128, 0}, {128, 96}, {0, 96}}, "2", "3"},
      {1, "2", "3", {{0, 0}, {128, 0}, {128, 96}}, "2", "3"},
      {0, "0", "99", {{0, 0}, {64, 0}, {64, 1600}, {0, 1600}}, "1", "50"},
      {0, "", "x", {{0, 0}, {64, 0}, {64, 32}, {0, 32}}, "1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tileX << " x " << c.tileY);
    // The other selected face gets ABCD, which shows that only the face listed first in the
    // selection is tiled.
    int other = c.first == 0 ? 1 : 0;
    select({c.first, other});
    face(0).setTexture(0);
    face(1).setTexture(0);
    setCoords(face(other), ABCD);
    dialogs.setLineEditorData("ed_tilex", c.tileX);
    dialogs.setLineEditorData("ed_tiley", c.tileY);
    // An empty string means the operation was not refused.
    EXPECT_EQ("", properties.tileTexture());
    EXPECT_EQ(c.result, coords(face(c.first)));
    // A triangle has three corners, so only the first three entries of ABCD are expected for it.
    Coords untouched(ABCD.begin(), ABCD.begin() + face(other).getVertexCount());
    EXPECT_EQ(untouched, coords(face(other)));
    EXPECT_EQ(c.shownX, dialogs.getLineEditorData("ed_tilex"));
    EXPECT_EQ(c.shownY, dialogs.getLineEditorData("ed_tiley"));
  }
}

TEST_F(FacePropertiesTest, TilingAndAdjustingRefuseFacesWithoutALoadedTexture) {
  // With no face selected, tiling returns nothing while adjusting reports it. A face without a
  // texture gets differently worded messages from the two operations. Index 5 lies past the one
  // loaded texture.
  const struct {
    const char* situation;
    bool selectFace;
    int texture;
    const char *tile, *adjust;
  } cases[] = {
      {"no face", false, 0, "", "No face selected!"},
      {"no texture", true, -1, "The face has no texture!", "This face has no texture!"},
      {"past the set", true, 5, "No proper textureset loaded!", "No proper textureset loaded!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    selected.clear();
    if (c.selectFace) select({0});
    face(0).setTexture(c.texture);
    setCoords(face(0), ABCD);
    EXPECT_EQ(c.tile, properties.tileTexture());
    EXPECT_EQ(c.adjust, properties.adjustTextureCoordinates());
    // A refused operation leaves the coordinates untouched.
    EXPECT_EQ(ABCD, coords(face(0)));
  }
  select({});
  dialogs.setLineEditorData("ed_tilex", "0");
  properties.tileTexture();
  // With nothing selected the field is not read, so the "0" is not clamped and rewritten.
  EXPECT_EQ("0", dialogs.getLineEditorData("ed_tilex")) << "no face: the fields are not read";
}

TEST_F(FacePropertiesTest, RotatingMovesOnlyTheCoordinatesOfTheFirstSelectedFace) {
  // rotateTexture moves each corner's coordinates one corner forward. The rotateTexture2 results
  // equal three such shifts: for a quad that is one corner back, and for a triangle it is the
  // starting order again.
  const struct {
    int face;
    bool backward;
    Coords result;
  } cases[] = {
      {0, false, {{7, 8}, {1, 2}, {3, 4}, {5, 6}}},  // A B C D -> D A B C
      {0, true, {{3, 4}, {5, 6}, {7, 8}, {1, 2}}},   // -> B C D A
      {1, false, {{5, 6}, {1, 2}, {3, 4}}},
      {1, true, {{1, 2}, {3, 4}, {5, 6}}},  // three shifts bring a triangle back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "face " << c.face << (c.backward ? " -90" : " 90"));
    select({c.face, 2});
    setCoords(face(c.face), ABCD);
    setCoords(face(2), ABCD);
    if (c.backward) {
      properties.rotateTexture2();
    } else {
      properties.rotateTexture();
    }
    EXPECT_EQ(c.result, coords(face(c.face)));
    for (int k = 0; k < face(c.face).getVertexCount(); ++k) {
      EXPECT_EQ(10 + k, face(c.face).corner(k).index);
      EXPECT_EQ(Color(k, k, k), face(c.face).corner(k).color);
    }
    // Face 2 is also selected but is not first, so its coordinates stay ABCD.
    EXPECT_EQ(ABCD, coords(face(2)));
  }
  select({});
  properties.rotateTexture();  // nothing selected: nothing happens
}

TEST_F(FacePropertiesTest, ATiledFaceIsBroughtBackOntoItsTexture) {
  setCoords(face(0), {{0, 0}, {64, 0}, {64, 32}, {0, 32}});
  // A coordinate equal to the width or height still counts as one copy; anything above it, or
  // below zero, counts as tiled.
  EXPECT_FALSE(FaceProperties::isTiled(face(0), 64, 32)) << "the far edges are one copy";
  setCoords(face(0), {{0, 0}, {65, 0}, {64, 32}, {0, 32}});
  EXPECT_TRUE(FaceProperties::isTiled(face(0), 64, 32));
  setCoords(face(0), {{0, 0}, {128, 0}, {128, 96}, {-1, 96}});
  EXPECT_TRUE(FaceProperties::isTiled(face(0), 64, 32));
  // Clamping brings 128 down to 64 and 96 down to 32, but leaves the -1 as it is.
  FaceProperties::clampToTexture(&face(0), 64, 32);
  EXPECT_EQ((Coords{{0, 0}, {64, 0}, {64, 32}, {-1, 32}}), coords(face(0)));
}

TEST_F(FacePropertiesTest, TheCheckBoxesComeFromTheFirstFaceAndGoToEverySelectedFace) {
  face(1).setDoubleSided(true);
  // Face 1 is listed first and is double-sided, so open ticks that box. On close both boxes go to
  // faces 0 and 1, but not to face 2.
  select({1, 0});
  properties.open();
  EXPECT_TRUE(dialogs.getCheckBoxStatus("dsided"));
  EXPECT_FALSE(dialogs.getCheckBoxStatus("gouraud"));
  dialogs.setCheckBoxStatus("gouraud", true);
  properties.close();
  for (int f : {0, 1}) {
    EXPECT_TRUE(face(f).isDoubleSided());
    EXPECT_TRUE(face(f).isGourauded());
  }
  EXPECT_FALSE(face(2).isGourauded());

  select({});
  // With an empty selection the box opens unticked, and close writes nothing, so face 0 stays
  // double-sided.
  properties.open();
  EXPECT_FALSE(dialogs.getCheckBoxStatus("dsided"));
  dialogs.setCheckBoxStatus("dsided", false);
  properties.close();  // nothing selected: no face changes
  EXPECT_TRUE(face(0).isDoubleSided());
}

TEST_F(FacePropertiesTest, APreviewClickAppliesTheGouraudBoxAtOnceAndPicksOnlyOnAMarker) {
  select({0});
  dialogs.setCheckBoxStatus("gouraud", true);
  EXPECT_FALSE(face(0).isGourauded()) << "ticking alone changes nothing";
  ScriptedMouse mouse({{400, 200, 0}});  // inside the preview, on no marker
  // The preview click reads the ticked gouraud box and applies it to the face straight away.
  properties.facePreviewArea();
  EXPECT_TRUE(face(0).isGourauded());

  // For corner 1 of a quad, (286, 276) and (294, 284) hit while x 285, x 295 and y 275 miss, which
  // fixes the hit square's bounds. With three corners the markers sit elsewhere, so (490, 130), a
  // quad's corner 3, hits nothing.
  const struct {
    int corners, x, y, corner;
  } cases[] = {
      {4, 286, 276, 1},  {4, 294, 284, 1}, {4, 285, 280, -1}, {4, 295, 280, -1},
      {4, 290, 275, -1}, {4, 326, 96, 0},  {4, 490, 130, 3},  {4, 530, 300, 2},
      {3, 411, 96, 0},   {3, 515, 250, 2}, {3, 490, 130, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.corners << " corners at " << c.x << ", " << c.y);
    EXPECT_EQ(c.corner, FaceProperties::cornerMarkerAt(c.corners, c.x, c.y));
  }
}

TEST_F(FacePropertiesTest, ThePreviewModeFollowsTheFlagAndALoadedTexture) {
  // A face is drawn textured only when its index lies inside the loaded count, here 3. Past that
  // count, the gouraud flag picks between gouraud and flat, although the caption still reports a
  // texture.
  const struct {
    bool gouraud;
    int texture;
    FaceProperties::previewMode mode;
    const char* caption;
  } cases[] = {
      {false, -1, FaceProperties::PREVIEW_FLAT, "Face has solid color"},
      {true, -1, FaceProperties::PREVIEW_GOURAUD, "Face has gouraud shading"},
      {false, 0, FaceProperties::PREVIEW_TEXTURED, "Face has texture"},
      {true, 2, FaceProperties::PREVIEW_TEXTURED, "Face has texture"},
      {false, 5, FaceProperties::PREVIEW_FLAT, "Face has texture"},  // past a set of 3
      {true, 5, FaceProperties::PREVIEW_GOURAUD, "Face has texture"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gouraud << " " << c.texture);
    face(0).setGouraud(c.gouraud);
    face(0).setTexture(c.texture);
    const char* caption = nullptr;
    EXPECT_EQ(c.mode, FaceProperties::previewModeOf(face(0), 3, &caption));
    EXPECT_STREQ(c.caption, caption);
  }
}
