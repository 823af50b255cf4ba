// One pass of move, rotate and scale given the mouse's mickeys, applied to the selection.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "editor/EditWindow.h"
#include "editor/Modelling.h"
#include "editor/VertexTransforms.h"
#include "model/Cursor3D.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"

namespace {

// Vertices 0 and 1 are selected and vertex 2 is not, so each test can check that an unselected
// vertex stays put.
class VertexTransformsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const Vertex3D& vertex : {Vertex3D(10, 20, 30), Vertex3D(-4, 6, 8), Vertex3D(1, 1, 1)}) {
      object.addVertex(&vertex);
    }
    modelling.selectVertex(0);
    modelling.selectVertex(1);
  }
  void expectAt(int i, float x, float y, float z) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(x, object.getVertex(i)->x(), 1e-3);
    EXPECT_NEAR(y, object.getVertex(i)->y(), 1e-3);
    EXPECT_NEAR(z, object.getVertex(i)->z(), 1e-3);
  }

  Object3D object;
  Cursor3D cursor;
  IndexList selectedVertices;
  IndexList selectedFaces;
  // It is declared after the object, the cursor and both index lists, so those members are
  // constructed before modelling is bound to them.
  Modelling modelling{object, cursor, selectedVertices, selectedFaces};
};

}  // namespace

// The table implies a speed of zoom/1000 units per mickey: at zoom 500, 10 and 4 mickeys give 5
// and 2. View 0 adds them to x and z, view 1 to x and y, and view 2 to z and y.
TEST_F(VertexTransformsTest, MoveFollowsTheMouseInTheViewsTwoAxes) {
  const struct {
    int viewType;
    float x, y, z;  // vertex 0 after 10 mickeys right and 4 down at zoom 500
  } cases[] = {{0, 15, 20, 32}, {1, 15, 22, 30}, {2, 10, 22, 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewType);
    // The coordinates are reset on each pass because moves accumulate on the fixture's vertex.
    object.getVertex(0)->setCoords(10, 20, 30);
    MoveDrag drag(500);
    float dx, dy;
    drag.step(10, 4, false, &dx, &dy);
    modelling.moveSelectedVertices(c.viewType, dx, dy);
    expectAt(0, c.x, c.y, c.z);
  }
  expectAt(2, 1, 1, 1);  // not selected
  EXPECT_FLOAT_EQ(2, MoveDrag::speedForZoom(2000));
}

// With shift held on the first moving pass, the lock goes to the larger component and a tie goes
// vertical; without shift nothing is locked. At zoom 1000 the later (6, 8) pass then keeps only
// the locked axis.
TEST_F(VertexTransformsTest, ShiftAtTheFirstMovementLocksTheAxisForTheWholeMove) {
  const struct {
    const char* name;
    bool shift;
    int firstX, firstY;
    MoveDrag::Lock lock;
    float laterDx, laterDy;  // offsets of a later pass of (6, 8) mickeys at zoom 1000
  } cases[] = {
      {"mostly sideways", true, 5, -2, MoveDrag::LOCK_HORIZONTAL, 6, 0},
      {"equal", true, 3, -3, MoveDrag::LOCK_VERTICAL, 0, 8},
      {"mostly down", true, 1, 9, MoveDrag::LOCK_VERTICAL, 0, 8},
      {"no shift", false, 5, 0, MoveDrag::LOCK_NONE, 6, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoveDrag drag(1000);
    float dx, dy;
    // A pass with no movement leaves the lock undecided, even with shift in the opposite state;
    // the first pass that moves decides it.
    drag.step(0, 0, !c.shift, &dx, &dy);  // no movement: nothing decided yet
    EXPECT_EQ(MoveDrag::LOCK_UNDECIDED, drag.getLock());
    drag.step(c.firstX, c.firstY, c.shift, &dx, &dy);
    EXPECT_EQ(c.lock, drag.getLock());
    drag.step(6, 8, !c.shift, &dx, &dy);  // the key's later state does not matter
    EXPECT_FLOAT_EQ(c.laterDx, dx);
    EXPECT_FLOAT_EQ(c.laterDy, dy);
  }
}

// With a grid step of 20, each snapped coordinate goes to the nearest multiple: 33 to 40, -7 to 0
// and 13 to 20. View 1 snaps x and y, view 2 snaps y and z, and view 0 snaps x and z.
TEST_F(VertexTransformsTest, SnappingAfterAMoveTouchesOnlyTheViewsTwoAxes) {
  BITMAP* bitmap = create_bitmap(384, 384);
  EditWindow view;
  view.setBitmap(bitmap);
  view.setGridStep(20);
  object.getVertex(0)->setCoords(33, -7, 13);
  modelling.snapSelectedVertices(view, 1);
  expectAt(0, 33, -7, 13);  // snapping off
  view.setSnapToGrid(true);
  modelling.snapSelectedVertices(view, 1);
  expectAt(0, 40, 0, 13);
  object.getVertex(0)->setCoords(33, -7, 13);
  modelling.snapSelectedVertices(view, 2);
  expectAt(0, 33, 0, 20);
  object.getVertex(0)->setCoords(33, -7, 13);
  modelling.snapSelectedVertices(view, 0);
  expectAt(0, 40, -7, 20);
  destroy_bitmap(bitmap);
}

// The cases fit a factor of 1 + mickeys/256 about the cursor (2, 4, 6). 256 gives 2, so x becomes
// 2 + 8*2 = 18; -256 gives 0 and collapses the vertex onto the pivot; 128 gives 1.5, so x becomes
// 2 + 8*1.5 = 14. View 3 scales all three axes.
TEST_F(VertexTransformsTest, ScaleMultipliesDistancesFromTheCursorInTheViewsAxes) {
  cursor.setPosition(2, 4, 6);
  const Vertex3D pivot = modelling.cursorPosition();
  const struct {
    int viewType;
    int mickeysY;
    float x, y, z;  // vertex 0, from (10, 20, 30)
  } cases[] = {{0, 256, 18, 20, 54}, {1, 256, 18, 36, 30}, {2, 256, 10, 36, 54},
               {3, 256, 18, 36, 54}, {0, -256, 2, 20, 6},  {3, 128, 14, 28, 42}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewType * 1000 + c.mickeysY);
    object.getVertex(0)->setCoords(10, 20, 30);
    modelling.scaleSelectedVertices(c.viewType, VertexTransforms::scaleFactor(c.mickeysY), pivot);
    expectAt(0, c.x, c.y, c.z);
  }
  expectAt(2, 1, 1, 1);
}

// Nothing bounds how often a user scales up or moves on; a coordinate that overflowed would
// make the saved object unreadable. A step that would do so is not taken for that vertex.
TEST_F(VertexTransformsTest, TransformsRepeatedWithoutEndKeepCoordinatesFinite) {
  const Vertex3D pivot = modelling.cursorPosition();
  const struct {
    const char* name;
    std::function<void()> step;
  } cases[] = {
      {"scale up", [&] { modelling.scaleSelectedVertices(3, 2, pivot); }},
      {"move on", [&] { modelling.moveSelectedVertices(1, 3e37f, -3e37f); }},
      {"rotate", [&] { modelling.rotateSelectedVertices(1, 32, pivot); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Vertex 0 starts near the float limit, where doubling or adding 3e37 would overflow, while
    // vertex 1 starts at ordinary values.
    object.getVertex(0)->setCoords(3e38f, 3e38f, 30);
    object.getVertex(1)->setCoords(-4, 6, 8);
    for (int pass = 0; pass < 300; ++pass) c.step();
    for (int i = 0; i < 2; ++i) {
      const Vertex3D* vertex = object.getVertex(i);
      EXPECT_TRUE(std::isfinite(vertex->x()) && std::isfinite(vertex->y()) &&
                  std::isfinite(vertex->z()))
          << "vertex " << i;
    }
    TempDir dir;
    // Saving and reloading checks that the file stays readable and keeps the same vertex count.
    ASSERT_EQ(0, object.save(dir.file("far.POB")));
    Object3D loaded;
    ASSERT_EQ(0, loaded.load(dir.file("far.POB")));
    EXPECT_EQ(object.getVertexCount(), loaded.getVertexCount());
  }
}

TEST_F(VertexTransformsTest, RotationTurnsAboutTheAxisPerpendicularToTheView) {
  // The angle is a tenth of the mickeys, so the 640 mickeys below give 64, which the comment there
  // names a quarter turn.
  EXPECT_FLOAT_EQ(1, VertexTransforms::rotationAngle(10));
  // Front view about the origin: z and the distance from the z axis stay.
  const float radius = std::hypot(10.0f, 20.0f);
  // Each of seven passes of 3.7 must keep z and the distance from the z axis.
  for (int pass = 0; pass < 7; ++pass) {
    modelling.rotateSelectedVertices(1, VertexTransforms::rotationAngle(37), Vertex3D());
    EXPECT_FLOAT_EQ(30, object.getVertex(0)->z());
    EXPECT_NEAR(radius, std::hypot(object.getVertex(0)->x(), object.getVertex(0)->y()), 1e-3);
  }

  // A quarter turn (640 mickeys) about a pivot keeps the pivot's coordinate on each view's axis.
  const struct {
    int viewType;
    int keptAxis;
  } cases[] = {{0, 1}, {1, 2}, {2, 0}, {5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewType);
    object.getVertex(0)->setCoords(15, 25, 35);
    const Vertex3D pivot(5, 5, 5);
    modelling.rotateSelectedVertices(c.viewType, VertexTransforms::rotationAngle(640), pivot);
    const Vertex3D* v = object.getVertex(0);
    const float after[3] = {v->x() - 5, v->y() - 5, v->z() - 5};
    const float before[3] = {10, 20, 30};
    EXPECT_NEAR(before[c.keptAxis], after[c.keptAxis], 1e-3);
    // The two other offsets swap places (up to sign) in a quarter turn.
    const int a = (c.keptAxis + 1) % 3, b = (c.keptAxis + 2) % 3;
    EXPECT_NEAR(std::fabs(before[a]), std::fabs(after[b]), 1e-3);
    EXPECT_NEAR(std::fabs(before[b]), std::fabs(after[a]), 1e-3);
  }
}

TEST_F(VertexTransformsTest, NothingSelectedNothingMoves) {
  // With the selection emptied, move, scale and rotate all leave vertex 0 where it started.
  modelling.unselectAll();
  modelling.moveSelectedVertices(0, 5, 5);
  modelling.scaleSelectedVertices(3, 2, Vertex3D());
  modelling.rotateSelectedVertices(0, 64, Vertex3D());
  expectAt(0, 10, 20, 30);
}
