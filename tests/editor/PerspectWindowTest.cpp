// Perspective view geometry without drawing: where vertices project, picking, the camera
// arithmetic of a drag, the label hit test and the command codes.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>

#include "app/EdUtils.h"
#include "editor/PerspectWindow.h"
#include "model/Object3D.h"
#include "tests/editor/PerspectiveViewFixture.h"

namespace {

// The fixture's bitmap is 384 x 384, so the view's centre pixel is 192, 192; at() asks the pick
// test with a one-pixel box, which holds the vertex only when it projects onto exactly that pixel.
class PerspectWindowTest : public PerspectiveViewFixture {
 protected:
  // Whether the vertex lands exactly on the window pixel (x, y).
  bool at(int vertexIndex, int x, int y) const { return view.isInsideBox(vertexIndex, x, y, x, y); }
};

}  // namespace

// Only the row or column is pinned for the three off-centre vertices; each box spans the half of
// the window on that side, since the exact pixel depends on the default distance.
TEST_F(PerspectWindowTest, ShowsPositiveXToTheRightAndPositiveYDownwardsLikeTheFrontView) {
  int origin = addVertex(0, 0, 0);
  int right = addVertex(100, 0, 0);
  int below = addVertex(0, 100, 0);
  int left = addVertex(-100, 0, 0);
  view.fetchVertexData();
  EXPECT_TRUE(at(origin, 192, 192));
  EXPECT_TRUE(view.isInsideBox(right, 193, 192, 383, 192));
  EXPECT_TRUE(view.isInsideBox(below, 192, 193, 192, 383));
  EXPECT_TRUE(view.isInsideBox(left, 0, 192, 191, 192));
}

// Once the focus is moved onto the vertex at x 100, that vertex projects to the centre.
TEST_F(PerspectWindowTest, CameraLooksAtTheFocusAndNearerMeansLarger) {
  int vertex = addVertex(100, 0, 0);
  view.setCamFocus(100, 0, 0);
  view.fetchVertexData();
  EXPECT_TRUE(at(vertex, 192, 192));

  int farther = addVertex(150, 0, 0);
  view.fetchVertexData();
  // The loops below widen the box's right edge one column at a time until it takes in the vertex
  // at x 150, so each offset ends as that vertex's distance in pixels right of column 192.
  int farOffset = 0;
  while (!view.isInsideBox(farther, 0, 0, 192 + farOffset, 383)) ++farOffset;
  view.setDistance(100);
  view.fetchVertexData();
  int nearOffset = 0;
  while (!view.isInsideBox(farther, 0, 0, 192 + nearOffset, 383)) ++nearOffset;
  // The camera is ten times nearer than at its default distance of 1000, so the same 50 units off
  // the focus must span several times as many pixels; a factor of 5 leaves room for rounding.
  EXPECT_GT(nearOffset, 5 * farOffset);
}

// A point halfway from the focus to where getCameraOffset() puts the camera lies on the line
// of sight, in front of the camera; one past the camera lies behind it.
TEST_F(PerspectWindowTest, CameraOffsetIsWhereTheCameraStands) {
  // The cases include zero, mixed signs, a y angle beyond a quarter turn, and the -64 and 64
  // limits at which the x angle stops.
  const float rotations[][2] = {{0, 0}, {-20, 15}, {30, -100}, {-64, 64}};
  for (const auto& rotation : rotations) {
    SCOPED_TRACE(testing::Message() << rotation[0] << ", " << rotation[1]);
    // Clearing the object each round means the two new vertices are the only ones projected.
    object.clearObject();
    view.setRotation(rotation[0], rotation[1], 0);
    view.setDistance(600);
    view.setCamFocus(10, -20, 30);
    Vector3D offset = view.getCameraOffset();
    EXPECT_NEAR(600, offset.length(), 600 * 0.5);  // the editor's orbit is not a sphere
    // The 3 x 3 box around 192, 192 allows for rounding of the halfway point, which lies on the
    // line of sight.
    int halfway = addVertex(10 + offset.x() / 2, -20 + offset.y() / 2, 30 + offset.z() / 2);
    int past = addVertex(10 + offset.x() * 1.5f, -20 + offset.y() * 1.5f, 30 + offset.z() * 1.5f);
    view.fetchVertexData();
    EXPECT_TRUE(view.isInsideBox(halfway, 191, 191, 193, 193));
    EXPECT_FALSE(view.isInsideBox(past, 0, 0, 383, 383));
  }
}

// Index 7 names no vertex, since only three were added; the pick test must still answer false for
// it. Each box covers every position, so false can only mean the vertex is left out of picking.
TEST_F(PerspectWindowTest, HiddenVerticesAndVerticesBehindTheCameraAreNeverPicked) {
  int hidden = addVertex(0, 0, 0);
  int behind = addVertex(0, 0, 1500);  // the camera stands at z 1000 looking towards -z
  int visible = addVertex(0, 0, 10);
  // The hidden list is shared; the fixture's TearDown empties it so later tests start with nothing
  // hidden.
  EdUtils::hideVertex(hidden);
  view.fetchVertexData();
  EXPECT_FALSE(view.isInsideBox(hidden, -100000, -100000, 100000, 100000));
  EXPECT_FALSE(view.isInsideBox(behind, -100000, -100000, 100000, 100000));
  EXPECT_FALSE(view.isInsideBox(7, -100000, -100000, 100000, 100000));
  EXPECT_TRUE(at(visible, 192, 192));
}

// The projection centre must come from whichever buffer was set last: 1024 x 768 puts the origin
// at 512, 384, and the 384 x 384 bitmap puts it back at 192, 192.
TEST_F(PerspectWindowTest, ProjectionFollowsTheBufferOnEverySwitch) {
  int vertex = addVertex(0, 0, 0);
  BITMAP* fullscreen = create_bitmap(1024, 768);
  view.setBuffer(fullscreen);
  view.fetchVertexData();
  EXPECT_TRUE(at(vertex, 512, 384));
  view.setBuffer(bitmap);
  view.fetchVertexData();
  EXPECT_TRUE(at(vertex, 192, 192));
  // The fixture destroys only its own bitmap, so this one is freed here, after the view has
  // switched back.
  destroy_bitmap(fullscreen);
}

TEST_F(PerspectWindowTest, ShiftDragChangesTheDistanceWithinItsLimits) {
  // Each case moves the distance by my / 4 and holds it to 50..1000: 500 with my 4 gives 501, and
  // 60 with my -80 would give 40, so it is held at 50. changed is true only when the stored
  // distance moves, so a drag pushing against a limit, or one with my 0, reports false; mx 17 has
  // no effect.
  const struct {
    float start;
    int my;
    float expected;
    bool changed;
  } cases[] = {{60, -80, 50, true},     {990, 80, 1000, true}, {500, 4, 501, true},
               {500, -2, 499.5f, true}, {50, -4, 50, false},   {1000, 40, 1000, false},
               {500, 0, 500, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start + c.my / 1000.0f);
    view.setDistance(c.start);
    EXPECT_EQ(c.changed, view.applyDrag(17, c.my, true, false));
    EXPECT_FLOAT_EQ(c.expected, view.getDistance());
    float x, y, z;
    view.getRotation(&x, &y, &z);
    // A distance drag must leave the three angles where they were; their sum is checked against 0.
    EXPECT_EQ(0, x + y + z);
  }
  // setDistance holds values to the same 50..1000 range as the drag.
  view.setDistance(5);
  EXPECT_FLOAT_EQ(50, view.getDistance());
  view.setDistance(5000);
  EXPECT_FLOAT_EQ(1000, view.getDistance());
}

TEST_F(PerspectWindowTest, OrbitTurnsBothAnglesAndStopsAtAQuarterTurnUpOrDown) {
  // The x angle moves by -my / 4 and is held to -64..64, a quarter turn in Allegro's 256-step
  // angles; the y angle moves by -mx / 4. From 0, mx 8 and my 4 give x -1 and y -2, and -60 with
  // my 40 would reach -70, so it stops at -64. changed is true when either angle moves, so mx 4 at
  // a limit still reports true; z stays 3.
  const struct {
    float startX;
    int mx, my;
    float expectedX, expectedY;
    bool changed;
  } cases[] = {{0, 8, 4, -1, -2, true},     {-60, 0, 40, -64, 0, true}, {60, 0, -40, 64, 0, true},
               {-64, 0, 12, -64, 0, false}, {64, 0, -12, 64, 0, false}, {-64, 4, 12, -64, -1, true},
               {10, 0, 0, 10, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.startX << " " << c.mx << " " << c.my);
    view.setRotation(c.startX, 0, 3);
    EXPECT_EQ(c.changed, view.applyDrag(c.mx, c.my, false, false));
    float x, y, z;
    view.getRotation(&x, &y, &z);
    EXPECT_FLOAT_EQ(c.expectedX, x);
    EXPECT_FLOAT_EQ(c.expectedY, y);
    EXPECT_FLOAT_EQ(3, z);
  }
}

TEST_F(PerspectWindowTest, ControlDragPansSidewaysToTheHeadingAndVertically) {
  // The focus moves by mx / 4 across the heading and by my / 4 in y, whatever the -20 x angle is.
  // At heading 0, mx 8 moves x by -2; at a quarter turn (64) the same drag moves z by +2, and at
  // half a turn it moves x by +2.
  const struct {
    float heading;
    int mx, my;
    float x, y, z;
  } cases[] = {{0, 8, 0, -2, 0, 0}, {0, 0, 8, 0, -2, 0}, {64, 8, 0, 0, 0, 2}, {128, 8, 0, 2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heading << " " << c.mx << " " << c.my);
    view.setRotation(-20, c.heading, 0);
    view.setCamFocus(0, 0, 0);
    EXPECT_TRUE(view.applyDrag(c.mx, c.my, false, true));
    float x, y, z;
    view.getCamFocus(&x, &y, &z);
    EXPECT_NEAR(c.x, x, 1e-4);
    EXPECT_NEAR(c.y, y, 1e-4);
    EXPECT_NEAR(c.z, z, 1e-4);
  }
  // A drag with no motion changes nothing, so applyDrag reports false.
  EXPECT_FALSE(view.applyDrag(0, 0, false, true));
  // Shift wins over Ctrl.
  view.setCamFocus(0, 0, 0);
  view.setDistance(500);
  // With both modifiers held, only the distance changes: my 8 adds 2, and the focus stays at 0.
  view.applyDrag(8, 8, true, true);
  EXPECT_FLOAT_EQ(502, view.getDistance());
  float x, y, z;
  view.getCamFocus(&x, &y, &z);
  EXPECT_FLOAT_EQ(0, x);
}

// The cases probe each edge of the frame: across, 11 and 139 hit while 10 and 140 miss; down, 11
// and 25 hit while 10 and 26 miss.
TEST(PerspectWindowLabel, HitsOnlyInsideTheBackToNormalFrame) {
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{11, 11, true},   {139, 25, true}, {75, 18, true},  {10, 18, false},
               {140, 18, false}, {75, 10, false}, {75, 26, false}, {500, 400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(c.hit, PerspectWindow::isOnBackToNormalLabel(c.x, c.y));
  }
}

TEST(PerspectWindowCommands, MapsClicksAndKeysToCommandCodes) {
  // buttons is the mouse bit mask, with 1 for left, 2 for right and 4 for middle. A double click
  // and any key other than F1, S or L map to no command.
  const int click = GUI_Area::ACTION_CLICK, doubleClick = GUI_Area::ACTION_DCLICK,
            keypress = GUI_Area::ACTION_KEYPRESS;
  const struct {
    int action, buttons, scancode, command;
  } cases[] = {
      {click, 2, 0, PerspectWindow::PERSPACTION_ROTATE},
      {click, 3, 0, PerspectWindow::PERSPACTION_ROTATE},  // right is tested first
      {click, 1, 0, PerspectWindow::PERSPACTION_LEFTCLICK},
      {click, 4, 0, PerspectWindow::PERSPACTION_NONE},
      {doubleClick, 1, 0, PerspectWindow::PERSPACTION_NONE},
      {keypress, 0, KEY_F1, PerspectWindow::PERSPACTION_HELP},
      {keypress, 0, KEY_S, PerspectWindow::PERSPACTION_SCALE},
      {keypress, 0, KEY_L, PerspectWindow::PERSPACTION_LIGHT},
      {keypress, 0, KEY_F12, PerspectWindow::PERSPACTION_NONE},
      {keypress, 0, KEY_U, PerspectWindow::PERSPACTION_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.action << " " << c.buttons << " " << c.scancode);
    EXPECT_EQ(c.command, PerspectWindow::commandFor(c.action, c.buttons, c.scancode));
  }
}

// proc_perspArea stores a command in data.result and asks the dialog to close only when the event
// maps to one. A mouse-over or an unmapped key returns RESPONSE_OK and leaves result at 9.
TEST(PerspectWindowCommands, AreaCallbackLeavesTheCodeAndClosesTheDialog) {
  GUI_Area::procdata data;
  data.result = 9;
  // The unary plus hands EXPECT_EQ a plain value rather than a reference to the constant.
  EXPECT_EQ(+GUI_Area::RESPONSE_OK,
            PerspectWindow::proc_perspArea(&data, GUI_Area::ACTION_MOUSEOVER, 0));
  EXPECT_EQ(+GUI_Area::RESPONSE_OK,
            PerspectWindow::proc_perspArea(&data, GUI_Area::ACTION_KEYPRESS, KEY_U));
  EXPECT_EQ(9, data.result);
  EXPECT_EQ(+GUI_Area::RESPONSE_EXIT,
            PerspectWindow::proc_perspArea(&data, GUI_Area::ACTION_KEYPRESS, KEY_S));
  EXPECT_EQ(PerspectWindow::PERSPACTION_SCALE, data.result);

  // Without a mouse driver the button state is a plain variable.
  mouse_b = 2;
  // The click's buttons are read from the global mouse_b, not from the 0 passed here, so it is set
  // to right and reset straight after so that no later test sees a button held.
  int result = PerspectWindow::proc_perspArea(&data, GUI_Area::ACTION_CLICK, 0);
  mouse_b = 0;
  EXPECT_EQ(+GUI_Area::RESPONSE_EXIT, result);
  EXPECT_EQ(PerspectWindow::PERSPACTION_ROTATE, data.result);
}

TEST(PerspectWindowLight, BrightnessFollowsTheAngleBetweenNormalAndLineOfSight) {
  // A unit square 100 units in front of the camera, turned about the vertical axis.
  auto square = [](float degrees, bool reversed, Vertex3D* corners) {
    // Corners are turned about y by the given degrees and pushed out to z 100; reversed reads them
    // in the opposite order, which flips the face's winding.
    float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    const float xs[4] = {-1, -1, 1, 1}, ys[4] = {-1, 1, 1, -1};
    for (int i = 0; i < 4; ++i) {
      int k = reversed ? 3 - i : i;
      corners[i] = Vertex3D(xs[k] * c, ys[k], 100 + xs[k] * s);
    }
  };
  // The expected factors match 0.35 + 0.65 · |cos angle|: at 60 degrees this is 0.35 + 0.65 · 0.5
  // = 0.675, and edge-on at 90 degrees it drops to 0.35. Reversing the winding does not change the
  // result.
  const struct {
    float degrees;
    bool reversed;
    float factor;
  } cases[] = {
      {0, false, 1},       {0, true, 1},  // front or back: |cos|
      {60, false, 0.675f}, {90, false, 0.35f}, {-60, true, 0.675f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees << (c.reversed ? " reversed" : ""));
    Vertex3D corners[4];
    square(c.degrees, c.reversed, corners);
    EXPECT_NEAR(c.factor, PerspectWindow::headlightFactor(corners, 4), 1e-3);
  }
  // Three collinear points enclose no area; the factor is then 1, which leaves colours unchanged.
  const Vertex3D line[3] = {Vertex3D(0, 0, 10), Vertex3D(1, 0, 10), Vertex3D(2, 0, 10)};
  EXPECT_FLOAT_EQ(1, PerspectWindow::headlightFactor(line, 3)) << "no area, no shading";
  // shaded scales each channel by the factor: 200, 100, 10 at 0.5 gives 100, 50, 5.
  EXPECT_EQ(Color(100, 50, 5), PerspectWindow::shaded(Color(200, 100, 10), 0.5f));
}
