// Orthographic view geometry: conversions, zoom, snapping, grid step, hit tests.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/EdUtils.h"
#include "editor/EditWindow.h"
#include "model/Object3D.h"

namespace {

// Each test gets a new view over a 384 by 384 bitmap and an empty object, and the view reads its
// vertices from that object.
class EditWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bitmap = create_bitmap(384, 384);
    view.setBitmap(bitmap);
    view.setObject(&object);
  }
  void TearDown() override {
    destroy_bitmap(bitmap);
    // The hidden-vertex list lives in EdUtils, outside the fixture, so it is emptied here;
    // otherwise a vertex hidden in one test would stay hidden in the next.
    EdUtils::clearHiddenVertices();
  }
  void addVertex(float x, float y, float z) {
    Vertex3D vertex(x, y, z);
    object.addVertex(&vertex);
  }

  BITMAP* bitmap = nullptr;
  Object3D object;
  EditWindow view;
};

}  // namespace

TEST_F(EditWindowTest, ConvertsBetweenWindowAndWorld) {
  // At the starting zoom of 500 the 384-pixel window spans world -250 to 250, which is 0.768
  // pixels a unit: 250 * 0.768 + 192 = 384.
  EXPECT_EQ(192, view.getScreenX(0));
  EXPECT_EQ(384, view.getScreenX(250));
  EXPECT_EQ(0, view.getScreenX(-250));
  EXPECT_EQ(0, view.getScreenY(-250));
  EXPECT_FLOAT_EQ(-250, view.getWorldX(0));
  EXPECT_FLOAT_EQ(0, view.getWorldY(192));
  // Moving the focus moves the centre: window x 0 becomes 100 - 250 = -150.
  view.setFocusPoint(100, -50);
  EXPECT_EQ(192, view.getScreenX(100));
  EXPECT_EQ(192, view.getScreenY(-50));
  EXPECT_FLOAT_EQ(-150, view.getWorldX(0));
  // Points far outside the window stay far outside instead of overflowing.
  EXPECT_LT(view.getScreenX(-1e30f), -1000000);
  EXPECT_GT(view.getScreenX(1e30f), 1000000);
}

TEST_F(EditWindowTest, ZoomHalvesAndDoublesWithinItsLimits) {
  // Each step halves the zoom. 15.625 / 2 = 7.8125 falls below the lower limit and is raised to
  // 10, and further halving leaves it at 10.
  const float zoomIn[] = {250, 125, 62.5f, 31.25f, 15.625f, 10, 10};
  for (float expected : zoomIn) {
    view.setZoom(view.getZoom() / 2);
    EXPECT_FLOAT_EQ(expected, view.getZoom());
  }
  view.setZoom(500);
  // 16000 * 2 is held at the upper limit of 16000.
  const float zoomOut[] = {1000, 2000, 4000, 8000, 16000, 16000};
  for (float expected : zoomOut) {
    view.setZoom(view.getZoom() * 2);
    EXPECT_FLOAT_EQ(expected, view.getZoom());
  }
}

TEST_F(EditWindowTest, SnapsToTheNearestGridMultipleRoundingHalvesAway) {
  view.setGridStep(20);
  view.setSnapToGrid(true);
  // With a step of 20, 29.9 is 1.495 steps and rounds to 20, while 30 is exactly 1.5 steps and
  // goes away from zero to 40. 49990 is 2499.5 steps and becomes 50000, and the cases at 50010 and
  // beyond come out as 0.
  const struct {
    float in, out;
  } cases[] = {{29.9f, 20}, {30, 40},    {-30, -40},     {-9.9f, 0}, {0, 0},
               {60000, 0},  {-60000, 0}, {49990, 50000}, {50010, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    float x, y;
    // y gets the negated input, so one call checks both axes with opposite signs.
    view.getSnapToGridCoords(c.in, -c.in, &x, &y);
    EXPECT_FLOAT_EQ(c.out, x);
    EXPECT_FLOAT_EQ(-c.out, y);
    // A zero has no sign: -0 would be shown as "-0.000000" and saved as "-0".
    if (c.out == 0) {
      EXPECT_FALSE(std::signbit(x));
      EXPECT_FALSE(std::signbit(y));
    }
  }
  float x, y;
  // A negative zero goes in and a positive zero comes out.
  view.getSnapToGridCoords(-0.0f, -0.0f, &x, &y);
  EXPECT_FALSE(std::signbit(x));
  view.setSnapToGrid(false);
  // With snapping off, the input passes through unrounded.
  view.getSnapToGridCoords(29.9f, 3, &x, &y);
  EXPECT_FLOAT_EQ(29.9f, x);
}

TEST_F(EditWindowTest, GridStepIsClampedToOneTo200) {
  // Zero and negative steps become 1, and anything over 200 becomes 200.
  const struct {
    int in;
    float out;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {20, 20}, {200, 200}, {500, 200}};
  for (const auto& c : cases) {
    view.setGridStep(c.in);
    EXPECT_FLOAT_EQ(c.out, view.getGridStep()) << c.in;
  }
}

TEST_F(EditWindowTest, RotationNoticeFollowsTheViewsOwnAngle) {
  // A turn about z marks view 0 as rotated but not view 1, because each view index answers for one
  // angle only.
  view.setRotation(0, 0, -16);
  EXPECT_TRUE(view.isRotated(0));
  EXPECT_FALSE(view.isRotated(1));
  // A turn of 0.5 about y does not count as rotated for view 2, but 16 does.
  view.setRotation(0, 0.5f, 0);
  EXPECT_FALSE(view.isRotated(2));
  view.setRotation(0, 16, 0);
  EXPECT_TRUE(view.isRotated(2));
}

TEST_F(EditWindowTest, BoxTestsUseTheRotatedVerticesAndSkipHiddenOnes) {
  addVertex(100, 0, 0);  // top view: window 268, 192
  // The box tests read positions that fetchVertexData caches, so it is called again after each
  // change to the object or the rotation. Window x 268 comes from 192 + 100 * 0.768 = 268.8,
  // truncated.
  view.fetchVertexData();
  // A one-pixel box with both corners on the vertex still holds it, so the box's edges count as
  // inside.
  EXPECT_TRUE(view.isInsideBox(0, 268, 192, 268, 192, 0));
  EXPECT_FALSE(view.isInsideBox(0, 269, 192, 300, 192, 0));
  EdUtils::hideVertex(0);
  // A hidden vertex is missed even by a box over the whole window.
  EXPECT_FALSE(view.isInsideBox(0, 0, 0, 383, 383, 0));
  EdUtils::clearHiddenVertices();
  // A quarter turn about y carries (100, 0, 0) to (0, 0, 100): the vertex is drawn below the
  // centre in the top view, and that is where a box finds it.
  view.setRotation(0, 64, 0);
  view.fetchVertexData();
  EXPECT_FALSE(view.isInsideBox(0, 268, 192, 268, 192, 0));
  EXPECT_TRUE(view.isInsideBox(0, 192, 268, 192, 268, 0));
}

TEST_F(EditWindowTest, FaceCentresComeFromTheLastDrawing) {
  addVertex(0, 0, 0);
  addVertex(100, 0, 0);
  addVertex(0, 0, 100);
  object.addFace(0, 1, 2);
  view.fetchVertexData();
  // Face centres are stored only when a face is drawn, so before drawFace no box finds one.
  EXPECT_FALSE(view.isFaceInsideBox(0, 0, 0, 383, 383));  // not drawn yet
  view.drawFace(object.getFace(0), 0, 0, false);
  // Corners at window (192,192), (268,192), (192,268): the centre truncates to 217, 217.
  EXPECT_TRUE(view.isFaceInsideBox(0, 217, 217, 217, 217));
  EXPECT_FALSE(view.isFaceInsideBox(0, 218, 217, 230, 230));
  // There is no face 1, and no box matches it.
  EXPECT_FALSE(view.isFaceInsideBox(1, 0, 0, 383, 383));
}

TEST(EditWindowCommands, AreaEventsBecomeCommandCodes) {
  // In these cases, a click with buttons 1 or 3 gives 0, button 2 gives 1 and no button gives -1.
  // Keys that have no command, and a mouse-over, also give -1.
  const int CLICK = 2, KEYPRESS = 4, MOUSEOVER = 0;
  const struct {
    int action, buttons, key, code;
  } cases[] = {
      {CLICK, 1, 0, 0},
      {CLICK, 3, 0, 0},
      {CLICK, 2, 0, 1},
      {CLICK, 0, 0, -1},
      {KEYPRESS, 0, KEY_M, 3},
      {KEYPRESS, 0, KEY_PLUS_PAD, 4},
      {KEYPRESS, 0, KEY_MINUS_PAD, 5},
      {KEYPRESS, 0, KEY_4_PAD, 7},
      {KEYPRESS, 0, KEY_6_PAD, 8},
      {KEYPRESS, 0, KEY_5_PAD, 9},
      {KEYPRESS, 0, KEY_F1, 10},
      {KEYPRESS, 0, KEY_R, 11},
      {KEYPRESS, 0, KEY_D, 12},
      {KEYPRESS, 0, KEY_S, 13},
      {KEYPRESS, 0, KEY_E, 14},
      {KEYPRESS, 0, KEY_U, -1},
      {MOUSEOVER, 1, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.action << " " << c.buttons << " " << c.key);
    // commandFor is called on the class, so it needs no view, bitmap or object.
    EXPECT_EQ(c.code, EditWindow::commandFor(c.action, c.buttons, c.key));
  }
}
