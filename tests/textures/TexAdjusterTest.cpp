// The texture coordinate adjuster: which corner a press picks, dragging kept on the texture,
// and what OK, Cancel and Reset leave in the face.
#include <allegro.h>
#include <gtest/gtest.h>

#include "model/Face3D.h"
#include "tests/gui/GuiTestSupport.h"
#include "textures/TexAdjuster.h"

namespace {

// The fixture sets up a 64 x 64 texture and a quad whose corners use vertices 4..7 and carry
// distinct colours. This lets OK be checked to change only the texture coordinates.
class TexAdjusterTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, adjuster.init());
    texture = create_bitmap(64, 64);
    clear_to_color(texture, makecol(10, 20, 30));
    // A quad on vertices 4..7 with corners (10, 10), (50, 10), (50, 50), (10, 50).
    const int corners[4][2] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    face = Face3D(Face3D::QUAD);
    for (int k = 0; k < 4; ++k) {
      Face3D::vtx corner;
      Face3D::buildVtx(&corner, 4 + k, corners[k][0], corners[k][1]);
      // Corner 0 gets colour (0, 0, 0), which the OK check relies on.
      corner.color = Color(k, 2 * k, 3 * k);
      face.setVertex(k, &corner);
    }
  }
  void TearDown() override {
    adjuster.cleanup();
    destroy_bitmap(texture);
  }

  // Presses at texel (fromX, fromY), drags with the left button held to texel (toX, toY) and
  // releases there.
  void drag(int fromX, int fromY, int toX, int toY) {
    // Each entry is screen x, screen y and the button state: the first presses the left button and
    // the second releases it. TEXTURE_SCREEN_X/Y is where texel (0, 0) is drawn.
    ScriptedMouse mouse(
        {{TexAdjuster::TEXTURE_SCREEN_X + fromX, TexAdjuster::TEXTURE_SCREEN_Y + fromY, 1},
         {TexAdjuster::TEXTURE_SCREEN_X + toX, TexAdjuster::TEXTURE_SCREEN_Y + toY, 0}});
    adjuster.proc_adjustCoordinate();
  }
  // This reads the adjuster's working corners. The face itself changes only when finish(true) is
  // called.
  std::pair<int, int> coords(int k) const {
    return {adjuster.getCorner(k).tx, adjuster.getCorner(k).ty};
  }

  // Members are destroyed in reverse order, so the screen outlives the adjuster and TearDown's
  // cleanup.
  ScopedScreen screenBitmap{1024, 768};
  TexAdjuster adjuster;
  BITMAP* texture = nullptr;
  Face3D face;
};

}  // namespace

TEST_F(TexAdjusterTest, WithoutAFaceOrATextureNothingRuns) {
  // Either null argument returns 1 before anything is drawn, and corner 1 keeps its ty of 10.
  EXPECT_EQ(1, adjuster.adjustTexCoords(nullptr, texture));
  EXPECT_EQ(1, adjuster.adjustTexCoords(&face, nullptr));
  EXPECT_EQ(10, face.corner(1).ty);
  EXPECT_EQ(Color(0, 0, 0), pixelColor(screenBitmap.get(), 400, 200)) << "nothing drawn";
}

TEST_F(TexAdjusterTest, APressPicksACornerLessThanThreeTexelsAwayTheEarlierFirst) {
  adjuster.begin(&face, texture);
  const struct {
    int tx, ty, corner;
  } cases[] = {
      {10, 10, 0},  {12, 10, 0}, {13, 10, -1}, {7, 10, -1},  {8, 8, 0},   {12, 12, 0},
      {10, 13, -1}, {48, 48, 2}, {51, 9, 1},   {30, 30, -1}, {10, 52, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tx << ", " << c.ty);
    EXPECT_EQ(c.corner, adjuster.pickCorner(c.tx, c.ty));
  }
  // Corners 0 at (10, 10) and 2 at (12, 11) both lie within 2 texels of (11, 11), and the lower
  // index wins. (13, 12) is 3 from corner 0 in x, so only corner 2 is near it.
  adjuster.moveCorner(2, 12, 11);  // now corners 0 and 2 both lie near (11, 11)
  EXPECT_EQ(0, adjuster.pickCorner(11, 11));
  EXPECT_EQ(2, adjuster.pickCorner(13, 12));
}

TEST_F(TexAdjusterTest, DraggingKeepsTheCornerOnTheTexture) {
  const struct {
    const char* where;
    int toX, toY;
    std::pair<int, int> result;
  } cases[] = {
      {"inside", 20, 30, {20, 30}},
      {"right of the texture", 200, 30, {63, 30}},
      {"above it", 20, -40, {20, 0}},
      {"past its bottom-left", -5, 64, {0, 63}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // begin is called again for each case, so every drag starts from the face's own corners.
    adjuster.begin(&face, texture);
    // The press at (51, 11) picks corner 1 at (50, 10), and the corner lands on the release texel
    // itself, not shifted by the 1-texel press offset. Targets outside the texture are clamped to
    // 0..63.
    drag(51, 11, c.toX, c.toY);
    EXPECT_EQ(c.result, coords(1));
    EXPECT_EQ(std::make_pair(10, 10), coords(0));
  }
  adjuster.begin(&face, texture);
  drag(30, 30, 5, 5);  // no corner under the press: nothing moves
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(std::make_pair(face.corner(k).tx, face.corner(k).ty), coords(k));
}

TEST_F(TexAdjusterTest, OkWritesTheCornersCancelAndResetKeepTheFace) {
  const Face3D before = face;
  auto sameAsBefore = [&before](const Face3D& after) {
    for (int k = 0; k < 4; ++k) {
      const Face3D::vtx &a = before.corner(k), &b = after.corner(k);
      if (a.index != b.index || a.tx != b.tx || a.ty != b.ty || !(a.color == b.color)) return false;
    }
    return true;
  };

  adjuster.begin(&face, texture);
  drag(10, 10, 30, 40);
  adjuster.finish(false);
  EXPECT_TRUE(sameAsBefore(face)) << "Cancel";

  adjuster.begin(&face, texture);
  drag(10, 10, 30, 40);
  // The second drag moves corner 2 from (50, 50) to (60, 60), and Reset must undo both moves.
  drag(50, 50, 60, 60);
  adjuster.proc_resetCoords();
  adjuster.finish(true);
  EXPECT_TRUE(sameAsBefore(face)) << "Reset, then OK";

  adjuster.begin(&face, texture);
  drag(10, 10, 30, 40);
  adjuster.finish(true);
  EXPECT_EQ(30, face.corner(0).tx);
  EXPECT_EQ(40, face.corner(0).ty);
  EXPECT_EQ(4, face.corner(0).index) << "vertex and colour stay";
  // Corner 0 was built with colour (0, 0, 0), and OK leaves that colour untouched.
  EXPECT_EQ(Color(0, 0, 0), face.corner(0).color);
  EXPECT_EQ(50, face.corner(2).tx);
}

TEST_F(TexAdjusterTest, ATriangleHasThreeCorners) {
  Face3D triangle(Face3D::TRIANGLE);
  Face3D::vtx corner;
  for (int k = 0; k < 3; ++k) {
    Face3D::buildVtx(&corner, k, 20 * k, 5);
    triangle.setVertex(k, &corner);
  }
  adjuster.begin(&triangle, texture);
  EXPECT_EQ(3, adjuster.getCornerCount());
  // Corner 2 was built at (40, 5), so a press exactly on it picks it.
  EXPECT_EQ(2, adjuster.pickCorner(40, 5));
  adjuster.finish(true);
  EXPECT_EQ(40, triangle.corner(2).tx);
  // After finish, the adjuster holds no corners.
  EXPECT_EQ(0, adjuster.getCornerCount());
}
