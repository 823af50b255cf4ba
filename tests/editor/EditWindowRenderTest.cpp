// What an orthographic view draws, checked at the pixels that matter.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "app/EdUtils.h"
#include "editor/EditWindow.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

namespace {

class EditWindowRender : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, EditWindow::init());
    bitmap = create_bitmap(384, 384);
    view.setBitmap(bitmap);
    view.setObject(&object);
    view.setGridStatus(true);
    view.setGridStep(20);
    // A triangle in the top view: window corners (192,192), (268,192), (192,268).
    for (const Vertex3D& vertex : {Vertex3D(0, 0, 0), Vertex3D(100, 0, 0), Vertex3D(0, 0, 100)}) {
      object.addVertex(&vertex);
    }
    object.addFace(0, 1, 2);
  }
  void TearDown() override {
    destroy_bitmap(bitmap);
    EditWindow::cleanup();
  }
  int at(int x, int y) const { return getpixel(bitmap, x, y); }

  BITMAP* bitmap = nullptr;
  Object3D object;
  EditWindow view;
  Cursor3D cursor;
  IndexList selectedVertices, selectedFaces;
};

}  // namespace

TEST_F(EditWindowRender, DrawsOutlineCentreVerticesAndCursor) {
  selectedVertices.add(1);
  cursor.setPosition(-125, 0, -125);  // window 96, 96
  view.redraw(0, cursor, selectedVertices, selectedFaces);

  // Outline along the top edge, between the plus marks of the corners.
  EXPECT_EQ(Consts::COL_FACE_EDGE.allC(), at(230, 192));
  // The centre plus at (217, 217).
  EXPECT_EQ(Consts::COL_FACE_SELECT_POINT.allC(), at(217, 217));
  EXPECT_EQ(Consts::COL_FACE_SELECT_POINT.allC(), at(216, 217));
  EXPECT_EQ(Consts::COL_FACE_SELECT_POINT.allC(), at(217, 218));
  // Vertex 1 selected, vertex 2 not.
  EXPECT_EQ(Consts::COL_VERTEX_SEL.allC(), at(268, 192));
  EXPECT_EQ(Consts::COL_VERTEX_SEL.allC(), at(269, 192));
  EXPECT_EQ(Consts::COL_VERTEX.allC(), at(192, 268));
  // The cursor: circle of radius 10, ticks 5 to 10 pixels out, the centre pixel.
  int cursorColor = makecol(255, 64, 32);
  EXPECT_EQ(cursorColor, at(106, 96));
  EXPECT_EQ(cursorColor, at(96, 88));
  EXPECT_EQ(cursorColor, at(96, 96));
  EXPECT_NE(cursorColor, at(96, 93));
  // Background and axes.
  EXPECT_EQ(Consts::COL_EDITOR_BG.allC(), at(300, 300));
  EXPECT_EQ(Consts::COL_AXIS_COLOR.allC(), at(192, 40));
  EXPECT_EQ(Consts::COL_AXIS_COLOR.allC(), at(40, 192));
}

TEST_F(EditWindowRender, SelectedFaceOutlineGoesOverTheOthers) {
  selectedFaces.add(0);
  view.redraw(0, cursor, selectedVertices, selectedFaces);
  EXPECT_EQ(Consts::COL_FACE_EDGE_SEL.allC(), at(230, 192));
}

TEST_F(EditWindowRender, EdgeToAFarVertexIsDrawnWhereItCrossesTheWindow) {
  // At zoom 10 a vertex at x 1e6 lies some 38 million pixels to the right.
  object.getVertex(1)->setCoords(1e6f, 0, 0);
  view.setZoom(10);
  view.redraw(0, cursor, selectedVertices, selectedFaces);
  EXPECT_EQ(Consts::COL_FACE_EDGE.allC(), at(300, 192));
  EXPECT_EQ(Consts::COL_FACE_EDGE.allC(), at(383, 192));
}

TEST_F(EditWindowRender, HiddenFacesAndVerticesAreNotDrawn) {
  EdUtils::hideFace(0);
  EdUtils::hideVertex(1);
  view.redraw(0, cursor, selectedVertices, selectedFaces);
  EdUtils::clearHiddenFaces();
  EdUtils::clearHiddenVertices();
  EXPECT_NE(Consts::COL_FACE_EDGE.allC(), at(230, 192));
  EXPECT_NE(Consts::COL_FACE_SELECT_POINT.allC(), at(217, 217));
  EXPECT_NE(Consts::COL_VERTEX.allC(), at(268, 192));
  EXPECT_EQ(Consts::COL_VERTEX.allC(), at(192, 268));
}

TEST_F(EditWindowRender, GridDotsSpreadByPowersOfTenWhenZoomedOut) {
  // Step 20 at zoom 16000 is under half a pixel; 200 is 4 pixels; so dots are 2000 apart:
  // 48 pixels, from the base point at the window centre.
  object.clearObject();
  view.setZoom(16000);
  view.redraw(0, cursor, selectedVertices, selectedFaces);
  int dot = Consts::COL_GRID_COLOR.allC();
  EXPECT_EQ(dot, at(192 + 48, 192 + 48));
  EXPECT_EQ(dot, at(192 - 96, 192 + 48));
  EXPECT_NE(dot, at(192 + 24, 192 + 48));
  EXPECT_NE(dot, at(192 + 4, 192 + 48));
  EXPECT_NE(dot, at(192 + 5, 192 + 48));
}

// Screen positions are capped at 1e8 pixels: this far out both ends of the first spacing are
// capped, their distance stays 0, and the spacing must still stop growing. At zoom 10 grid
// points lie 768 pixels apart, so the one at the focus is the only dot; where the focus
// itself cannot be told from its neighbours, there is none.
TEST_F(EditWindowRender, FarFocusDrawsWhatDotsItCanAndReturns) {
  object.clearObject();
  view.setZoom(10);
  const struct {
    float focus;
    int dots;
  } cases[] = {{-3e6f, 1}, {3e6f, 1}, {-1e30f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focus);
    view.setFocusPoint(c.focus, c.focus);
    clear_to_color(bitmap, 0);
    ASSERT_EXIT(
        {
          alarm(20);  // a drawing that never returns ends the check as a failure
          view.drawAxis();
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    view.drawAxis();
    int dots = 0;
    for (int y = 0; y < 384; ++y) {
      for (int x = 0; x < 384; ++x) dots += at(x, y) != 0;
    }
    EXPECT_EQ(c.dots, dots);
    if (c.dots == 1) {
      EXPECT_EQ(Consts::COL_GRID_COLOR.allC(), at(192, 192));
    }
  }
}

TEST_F(EditWindowRender, ButtonRowShowsGridAndSnapState) {
  view.redraw(0, cursor, selectedVertices, selectedFaces);
  // Each image: light top-left edge, dark bottom-right edge, grey face.
  EXPECT_EQ(makecol(200, 200, 200), at(10, 372));
  EXPECT_EQ(makecol(80, 80, 80), at(19, 381));
  EXPECT_EQ(makecol(120, 120, 120), at(18, 380));
  auto hasColor = [this](int x, int color) {
    for (int y = 373; y < 381; ++y) {
      for (int dx = 1; dx < 9; ++dx) {
        if (at(x + dx, y) == color) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(hasColor(10, makecol(200, 200, 0)));   // grid on: bright label
  EXPECT_FALSE(hasColor(30, makecol(200, 200, 0)));  // snapping off: grey label
  for (int x = 100; x < 130; ++x) {                  // the gap between C and M
    EXPECT_NE(makecol(120, 120, 120), at(x, 376)) << x;
  }
}

TEST_F(EditWindowRender, RotatedViewSaysSo) {
  view.setRotation(0, 0, 16);
  view.redraw(0, cursor, selectedVertices, selectedFaces);
  int white = makecol(255, 255, 255);
  int count = 0;
  for (int x = 5; x < 5 + 14 * 8; ++x) {
    for (int y = 372; y < 380; ++y) count += at(x, y) == white;
  }
  EXPECT_GT(count, 40);
}
