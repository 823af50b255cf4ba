// What the perspective view draws, checked at the pixels that matter. The camera stands at
// z 1000 looking at the origin (rotation 0, 0, 0), so the plane z = 0 faces it and a point
// there at (x, y) lands at about (192 + 0.36 x, 192 + 0.36 y).
#include <allegro.h>
#include <gtest/gtest.h>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "editor/PerspectWindow.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "tests/editor/PerspectiveViewFixture.h"

namespace {

class PerspectWindowRender : public PerspectiveViewFixture {
 protected:
  void TearDown() override {
    for (BITMAP* texture : textures) destroy_bitmap(texture);
    PerspectiveViewFixture::TearDown();
  }
  // A square of side 2 * half at depth z, facing the camera (drawn with culling on).
  Face3D* addSquare(float half, float z, const Color& color) {
    int a = addVertex(-half, -half, z), b = addVertex(-half, half, z);
    int c = addVertex(half, half, z), d = addVertex(half, -half, z);
    Face3D* face = object.addFace(a, b, c, d);
    face->setColor(color);
    return face;
  }
  // A floor at height y (below the camera for y > 0) from z near to z far, x within +-half.
  Face3D* addFloor(float y, float half, float nearZ, float farZ, const Color& color) {
    int a = addVertex(-half, y, nearZ), b = addVertex(half, y, nearZ);
    int c = addVertex(half, y, farZ), d = addVertex(-half, y, farZ);
    Face3D* face = object.addFace(a, b, c, d);
    face->setColor(color);
    face->setDoubleSided(true);
    return face;
  }
  void render() {
    view.fetchVertexData();
    view.clearWindow();
    view.renderView();
  }
  int at(int x, int y) const { return getpixel(bitmap, x, y); }
  int countColor(int color) const {
    int count = 0;
    for (int y = 0; y < bitmap->h; ++y) {
      for (int x = 0; x < bitmap->w; ++x) count += at(x, y) == color;
    }
    return count;
  }
  BITMAP* makeTexture(int w, int h, int leftColor, int rightColor) {
    BITMAP* texture = create_bitmap(w, h);
    rectfill(texture, 0, 0, w / 2 - 1, h - 1, leftColor);
    rectfill(texture, w / 2, 0, w - 1, h - 1, rightColor);
    textures.push_back(texture);
    return texture;
  }
  // The window pixel a vertex lands on, found through picking.
  void locate(int vertexIndex, int* x, int* y) const {
    *x = *y = -1;
    for (int i = 0; i < 384 && *x < 0; ++i) {
      if (view.isInsideBox(vertexIndex, 0, 0, i, 383)) *x = i;
    }
    for (int i = 0; i < 384 && *y < 0; ++i) {
      if (view.isInsideBox(vertexIndex, 0, 0, 383, i)) *y = i;
    }
  }

  std::vector<BITMAP*> textures;
  IndexList selectedVertices, selectedFaces;
  const int background = Consts::COL_EDITOR_BG.allC();
  const int white = makecol(255, 255, 255);
};

}  // namespace

TEST_F(PerspectWindowRender, FlatFaceIsFilledWithItsColour) {
  addSquare(100, 0, Color(200, 40, 40));
  render();
  // The square covers about 156..228 in both directions.
  EXPECT_EQ(makecol(200, 40, 40), at(192, 192));
  EXPECT_EQ(makecol(200, 40, 40), at(160, 225));
  EXPECT_EQ(background, at(150, 192));
  EXPECT_EQ(background, at(192, 235));
  EXPECT_EQ(1, view.getRenderStats().quads);
}

TEST_F(PerspectWindowRender, CullingSkipsOnlySingleSidedFacesSeenFromBehind) {
  const struct {
    bool fromBehind, culling, doubleSided, drawn;
  } cases[] = {
      {false, true, false, true}, {true, true, false, false}, {true, false, false, true},
      {true, true, true, true},   {false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "behind " << c.fromBehind << " culling " << c.culling
                                      << " double " << c.doubleSided);
    object.clearObject();
    int a = addVertex(-50, -50, 0), b = addVertex(-50, 50, 0), d = addVertex(50, -50, 0);
    Face3D* face = c.fromBehind ? object.addFace(a, d, b) : object.addFace(a, b, d);
    face->setColor(Color(0, 200, 0));
    face->setDoubleSided(c.doubleSided);
    view.setBackfaceCulling(c.culling);
    render();
    EXPECT_EQ(c.drawn, at(180, 180) == makecol(0, 200, 0));
    EXPECT_EQ(c.drawn ? 0 : 1, view.getRenderStats().culled);
  }
}

TEST_F(PerspectWindowRender, GouraudFaceBlendsItsCornerColours) {
  int a = addVertex(-100, -100, 0), b = addVertex(-100, 100, 0), c = addVertex(100, -100, 0);
  Face3D* face = object.addFace(a, b, c);
  face->setGouraud(true);
  face->setColor(Color(0, 0, 0));
  const Color corners[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255)};
  for (int i = 0; i < 3; ++i) {
    Face3D::vtx corner;
    face->getVertex(i, &corner);
    corner.color = corners[i];
    face->setVertex(i, &corner);
  }
  render();
  // Near each corner its own channel dominates; inside, all three mix.
  const struct { int x, y, channel; } probes[] = {{159, 159, 0}, {159, 222, 1}, {222, 159, 2}};
  for (const auto& probe : probes) {
    SCOPED_TRACE(probe.channel);
    int pixel = at(probe.x, probe.y);
    int values[3] = {getr(pixel), getg(pixel), getb(pixel)};
    for (int channel = 0; channel < 3; ++channel) {
      if (channel == probe.channel) {
        EXPECT_GT(values[channel], 200);
      } else {
        EXPECT_LT(values[channel], 40);
      }
    }
  }
  int middle = at(178, 178);
  EXPECT_GT(getr(middle), 40);
  EXPECT_GT(getg(middle), 40);
  EXPECT_GT(getb(middle), 40);
}

TEST_F(PerspectWindowRender, LitPreviewDarkensFacesTurnedFromTheCameraAndLeavesTexturesAlone) {
  addSquare(100, 0, Color(200, 40, 40));  // faces the camera: as bright as it is
  // A floor seen at a slant, a Gouraud one, and a textured one.
  addFloor(150, 300, 200, -400, Color(100, 200, 60));
  Face3D* gouraud = addFloor(-150, 300, 200, -400, Color(0, 0, 0));
  gouraud->setGouraud(true);
  for (int i = 0; i < 4; ++i) {
    Face3D::vtx corner;
    gouraud->getVertex(i, &corner);
    corner.color = Color(240, 240, 240);
    gouraud->setVertex(i, &corner);
  }
  BITMAP* texture = makeTexture(8, 8, makecol(255, 0, 255), makecol(255, 0, 255));
  view.setTextureTable({texture});
  Face3D* textured = addSquare(40, -300, Color(0, 0, 0));
  textured->setTexture(0);
  textured->setDoubleSided(true);

  render();
  BITMAP* plain = create_bitmap(bitmap->w, bitmap->h);
  blit(bitmap, plain, 0, 0, 0, 0, bitmap->w, bitmap->h);
  view.setLitPreview(true);
  render();
  EXPECT_EQ(makecol(200, 40, 40), at(192, 192));
  int changed = 0;
  for (int y = 0; y < bitmap->h; ++y) {
    for (int x = 0; x < bitmap->w; ++x) {
      int before = getpixel(plain, x, y), after = at(x, y);
      if (before == after) continue;
      ++changed;
      // Darker, but never below the ambient share; purple texels never change.
      ASSERT_NE(makecol(255, 0, 255), before);
      for (auto channel : {getr, getg, getb}) {
        EXPECT_LE(channel(after), channel(before));
        EXPECT_GE(channel(after) + 1, int(channel(before) * PerspectWindow::AMBIENT));
      }
    }
  }
  EXPECT_GT(changed, 2000) << "both floors are shaded";
  int floor = at(192, 250), roof = at(192, 134);
  EXPECT_LT(getg(floor), 200);
  EXPECT_LT(getr(roof), 240);
  EXPECT_EQ(getr(roof), getb(roof)) << "every corner colour scaled alike";

  view.setLitPreview(false);
  render();
  for (int y = 0; y < bitmap->h; y += 7) {
    for (int x = 0; x < bitmap->w; x += 7) ASSERT_EQ(getpixel(plain, x, y), at(x, y));
  }
  destroy_bitmap(plain);
}

TEST_F(PerspectWindowRender, TexturedFaceShowsItsTextureAndABadIndexFallsBackToColours) {
  BITMAP* texture = makeTexture(8, 8, makecol(255, 0, 0), makecol(0, 0, 255));
  const struct {
    const char* what;
    int index;
    std::vector<BITMAP*> table;
    bool textured;
  } cases[] = {
      {"in the table", 1, {nullptr, texture, nullptr}, true},
      {"past the end", 5, {texture, texture, texture}, false},
      {"negative", -1, {texture}, false},
      {"empty slot", 0, {nullptr}, false},
      {"not a power of two", 0, {makeTexture(6, 8, makecol(255, 0, 0), makecol(0, 0, 255))}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    object.clearObject();
    Face3D* face = addSquare(100, 0, Color(90, 90, 30));
    face->setTexture(c.index);
    face->setGouraud(true);  // a texture overrides Gouraud; without one the corners are black
    const int uv[4][2] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
    for (int i = 0; i < 4; ++i) {
      Face3D::vtx corner;
      face->getVertex(i, &corner);
      corner.tx = uv[i][0];
      corner.ty = uv[i][1];
      face->setVertex(i, &corner);
    }
    view.setTextureTable(c.table);
    render();
    if (c.textured) {
      EXPECT_EQ(makecol(255, 0, 0), at(170, 192));  // left half of the texture
      EXPECT_EQ(makecol(0, 0, 255), at(214, 192));  // right half
    } else {
      EXPECT_EQ(makecol(0, 0, 0), at(170, 192));
      EXPECT_EQ(makecol(0, 0, 0), at(214, 192));
    }
  }
}

TEST_F(PerspectWindowRender, NearerFaceWinsWhateverTheOrder) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst);
    object.clearObject();
    if (nearFirst) addSquare(50, 200, Color(250, 250, 0));
    addSquare(100, 0, Color(0, 0, 250));
    if (!nearFirst) addSquare(50, 200, Color(250, 250, 0));
    render();
    EXPECT_EQ(makecol(250, 250, 0), at(192, 192));
    EXPECT_EQ(makecol(0, 0, 250), at(160, 160));
  }
}

TEST_F(PerspectWindowRender, HiddenFacesAreNotDrawn) {
  addSquare(100, 0, Color(200, 40, 40));
  EdUtils::hideFace(0);
  render();
  EXPECT_EQ(background, at(192, 192));
  EXPECT_EQ(0, view.getRenderStats().quads);
}

TEST_F(PerspectWindowRender, FacesBehindTheCameraAreNotDrawn) {
  addFloor(50, 300, 1100, 3000, Color(200, 200, 200));
  addSquare(100, 1200, Color(200, 200, 200));
  render();
  EXPECT_EQ(384 * 384, countColor(background));
  const PerspectWindow::RenderStats& stats = view.getRenderStats();
  EXPECT_EQ(0, stats.triangles + stats.quads + stats.polygons + stats.culled);
}

TEST_F(PerspectWindowRender, FaceCrossingTheNearPlaneIsClippedAndTheRestDrawn) {
  // The floor reaches from behind the camera to far ahead; clipped against the near plane,
  // the bottom and both sides of the view volume it becomes a hexagon.
  addFloor(50, 300, 3000, -2000, Color(30, 160, 220));
  render();
  EXPECT_EQ(1, view.getRenderStats().polygons);
  EXPECT_EQ(makecol(30, 160, 220), at(192, 380));  // right under the camera
  EXPECT_EQ(makecol(30, 160, 220), at(5, 380));
  EXPECT_EQ(background, at(192, 150));  // above the horizon

  // A narrow triangle reaching just past the camera is cut by the near plane alone and
  // becomes a quad.
  object.clearObject();
  int a = addVertex(-20, 0.5f, 500), b = addVertex(20, 0.5f, 500), c = addVertex(0, 0.5f, 1010);
  object.addFace(a, b, c)->setDoubleSided(true);
  render();
  EXPECT_EQ(1, view.getRenderStats().quads);
  EXPECT_EQ(0, view.getRenderStats().triangles + view.getRenderStats().polygons);
}

TEST_F(PerspectWindowRender, ClippedGouraudFaceKeepsItsColours) {
  Face3D* floor = addFloor(50, 300, 3000, -2000, Color(0, 0, 0));
  floor->setGouraud(true);
  for (int i = 0; i < 4; ++i) {
    Face3D::vtx corner;
    floor->getVertex(i, &corner);
    corner.color = Color(200, 100, 50);
    floor->setVertex(i, &corner);
  }
  render();
  EXPECT_EQ(makecol(200, 100, 50), at(192, 380));
  EXPECT_EQ(makecol(200, 100, 50), at(30, 300));
}

TEST_F(PerspectWindowRender, AxesCrossAtTheOriginAndSurviveACloseCamera) {
  view.fetchVertexData();
  view.clearWindow();
  view.drawAxis();
  int axis = Consts::COL_AXIS_COLOR.allC();
  EXPECT_EQ(axis, at(192, 192));
  EXPECT_EQ(axis, at(300, 192));  // x axis, +-500 reaches 180 pixels either way
  EXPECT_EQ(axis, at(192, 100));  // y axis
  EXPECT_EQ(background, at(5, 192));

  // 50 from the origin the x axis runs far past both edges and the z axis passes behind
  // the camera: both are cut to what can be seen.
  view.setDistance(50);
  view.fetchVertexData();
  view.clearWindow();
  view.drawAxis();
  EXPECT_EQ(axis, at(0, 192));
  EXPECT_EQ(axis, at(383, 192));
  EXPECT_EQ(axis, at(192, 0));
}

TEST_F(PerspectWindowRender, OneSelectedFaceCarriesCornerNumeralsTwoOnlyOutlines) {
  addSquare(100, 0, Color(0, 0, 0));
  addSquare(30, 100, Color(0, 0, 0));
  selectedFaces.add(0);
  view.redraw(selectedVertices, selectedFaces);
  int x, y;
  locate(0, &x, &y);                   // corner 1, at the top left
  EXPECT_EQ(white, at(192, y));        // the outline's top edge
  EXPECT_EQ(white, at(x + 3, y + 5));  // "I"
  locate(1, &x, &y);                   // corner 2, bottom left
  EXPECT_EQ(white, at(x + 2, y + 5));  // "II"
  EXPECT_EQ(white, at(x + 5, y + 5));
  locate(3, &x, &y);                   // corner 4, top right
  EXPECT_EQ(white, at(x + 2, y + 5));  // "IV"
  EXPECT_EQ(white, at(x + 7, y + 7));
  EXPECT_EQ(white, at(x + 10, y + 3));

  selectedFaces.add(1);
  view.redraw(selectedVertices, selectedFaces);
  EXPECT_EQ(white, at(x - 10, y));  // outline still there
  EXPECT_NE(white, at(x + 2, y + 5));
  EXPECT_NE(white, at(x + 10, y + 3));
}

TEST_F(PerspectWindowRender, VerticesInTheirColoursHiddenOnesLeftOut) {
  int plain = addVertex(0, 0, 0), chosen = addVertex(100, 0, 0);
  int hidden = addVertex(100, 100, 0);  // at about (227, 227), away from the axes
  selectedVertices.add(chosen);
  EdUtils::hideVertex(hidden);
  view.redraw(selectedVertices, selectedFaces);
  const struct {
    int vertex, color;
  } cases[] = {{plain, Consts::COL_VERTEX.allC()}, {chosen, Consts::COL_VERTEX_SEL.allC()}};
  for (const auto& c : cases) {
    int x, y;
    locate(c.vertex, &x, &y);
    EXPECT_EQ(c.color, at(x, y));
    EXPECT_EQ(c.color, at(x - 1, y));
    EXPECT_EQ(c.color, at(x, y + 1));
  }
  for (int x = 224; x < 231; ++x) {
    for (int y = 224; y < 231; ++y) EXPECT_EQ(background, at(x, y));
  }
}

TEST_F(PerspectWindowRender, FullScreenShowsTheLabelAndOnlyWithEditingTheSelection) {
  BITMAP* screenBuffer = create_bitmap(1024, 768);
  addSquare(100, 0, Color(0, 120, 0));
  addVertex(0, 0, 0);
  selectedFaces.add(0);
  view.setBuffer(screenBuffer);
  view.setFullscreenMode(true);
  for (bool editing : {false, true}) {
    SCOPED_TRACE(editing);
    view.setFullscreenEditing(editing);
    view.redraw(selectedVertices, selectedFaces);
    // The face fills the middle of the big buffer: the z-buffer was made for it.
    EXPECT_EQ(makecol(0, 120, 0), getpixel(screenBuffer, 480, 400));
    EXPECT_EQ(makecol(0, 120, 0), getpixel(screenBuffer, 560, 360));
    EXPECT_EQ(editing, getpixel(screenBuffer, 512, 384) == Consts::COL_VERTEX.allC());
    EXPECT_EQ(makecol(200, 200, 200), getpixel(screenBuffer, 10, 10));
    EXPECT_EQ(makecol(200, 200, 200), getpixel(screenBuffer, 140, 26));
    EXPECT_EQ(makecol(64, 64, 64), getpixel(screenBuffer, 12, 24));
    int text = 0;
    for (int x = 19; x < 131; ++x) {
      for (int y = 14; y < 22; ++y) text += getpixel(screenBuffer, x, y) == makecol(200, 200, 200);
    }
    EXPECT_GT(text, 50);
  }

  view.setFullscreenMode(false);
  view.setBuffer(bitmap);
  view.redraw(selectedVertices, selectedFaces);
  EXPECT_EQ(makecol(0, 120, 0), at(170, 170));
  EXPECT_NE(makecol(64, 64, 64), at(12, 24));
  destroy_bitmap(screenBuffer);
}
