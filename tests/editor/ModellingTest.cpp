// Selection and construction commands on an object: orders, refusals, the selections they
// leave, and that after any deletion nothing names a vertex or face that no longer exists.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "editor/EditWindow.h"
#include "editor/Modelling.h"
#include "model/Cursor3D.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

namespace {

using Indices = std::vector<int32_t>;

// The hidden sets are static in EdUtils, so TearDown empties them; hidden entries from one test
// must not reach the next.
class ModellingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EdUtils::clearHiddenVertices();
    EdUtils::clearHiddenFaces();
  }

  // object.addVertex returns the new vertex count, so the new vertex's index is one less.
  int addVertex(float x, float y, float z) {
    Vertex3D vertex(x, y, z);
    return object.addVertex(&vertex) - 1;
  }
  // Vertices at x = 0, 1, 2, ... so that survivors of a deletion can be told apart.
  void addVertices(int count) {
    for (int i = 0; i < count; ++i) addVertex(static_cast<float>(i), 0, 0);
  }
  void selectVertices(const Indices& indices) {
    for (int32_t i : indices) modelling.selectVertex(i);
  }
  Indices corners(int face) const {
    const Face3D* f = object.getFace(face);
    Indices result;
    for (int j = 0; j < f->getVertexCount(); ++j) result.push_back(f->corner(j).index);
    return result;
  }
  std::vector<float> vertexXs() const {
    std::vector<float> xs;
    for (int i = 0; i < object.getVertexCount(); ++i) xs.push_back(object.getVertex(i)->x());
    return xs;
  }

  // No face corner, selection entry or hidden entry names a missing vertex or face.
  void expectIndicesValid() const {
    const int vertexCount = object.getVertexCount();
    const int faceCount = object.getFaceCount();
    for (int f = 0; f < faceCount; ++f) {
      for (int32_t i : corners(f)) {
        EXPECT_TRUE(i >= 0 && i < vertexCount) << "face " << f << " corner " << i;
      }
    }
    for (int32_t i : selectedVertices.items()) EXPECT_LT(i, vertexCount) << "selected vertex";
    for (int32_t i : selectedFaces.items()) EXPECT_LT(i, faceCount) << "selected face";
    for (int32_t i : EdUtils::getHiddenVertices()) EXPECT_LT(i, vertexCount) << "hidden vertex";
    for (int32_t i : EdUtils::getHiddenFaces()) EXPECT_LT(i, faceCount) << "hidden face";
  }

  Object3D object;
  Cursor3D cursor;
  IndexList selectedVertices;
  IndexList selectedFaces;
  Modelling modelling{object, cursor, selectedVertices, selectedFaces};
};

}  // namespace

TEST_F(ModellingTest, AddVertexPutsTheOnlySelectedVertexAtTheCursor) {
  addVertices(2);
  selectVertices({0, 1});
  cursor.setPosition(1, 2, 3);
  // With two vertices selected, the new vertex at the cursor, index 2 at z 3, becomes the only
  // selected one.
  modelling.addVertex();
  ASSERT_EQ(3, object.getVertexCount());
  EXPECT_FLOAT_EQ(3, object.getVertex(2)->z());
  EXPECT_EQ(Indices{2}, selectedVertices.items());
}

TEST_F(ModellingTest, MakeFaceWindsInSelectionOrderOrRefuses) {
  // Three or four selected vertices make a face wound in selection order. Two, five or none are
  // refused, and both selections are left as they were.
  const struct {
    Indices selection;
    bool made;
  } cases[] = {{{4, 2, 7}, true}, {{1, 2, 3, 4}, true},     {{6, 0, 3, 5}, true},
               {{0, 1}, false},   {{0, 1, 2, 3, 4}, false}, {{}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.selection));
    object.clearObject();
    selectedVertices.clear();
    selectedFaces.clear();
    addVertices(8);
    object.addFace(0, 1, 2);
    modelling.selectFace(0);
    selectVertices(c.selection);

    const std::string alert = modelling.makeFace();
    if (!c.made) {
      EXPECT_EQ("There must be 3 or 4 selected vertices for face", alert);
      EXPECT_EQ(1, object.getFaceCount());
      EXPECT_EQ(c.selection, selectedVertices.items());
      EXPECT_EQ(Indices{0}, selectedFaces.items());
      continue;
    }
    EXPECT_EQ("", alert);
    ASSERT_EQ(2, object.getFaceCount());
    // The corner order is the selection order, for example {6, 0, 3, 5} gives corners 6, 0, 3, 5
    // rather than sorted ones.
    EXPECT_EQ(c.selection, corners(1));
    const Face3D* face = object.getFace(1);
    EXPECT_EQ(c.selection.size() == 3 ? Face3D::TRIANGLE : Face3D::QUAD, face->getType());
    // A new face takes the default colour, and tx -1 with texture -1 marks it untextured. On
    // success the vertex selection empties and only the new face, index 1, is selected.
    EXPECT_EQ(Consts::COL_DEFAULT_FACECOL.g(), face->getColor().g());
    for (int j = 0; j < face->getVertexCount(); ++j) {
      EXPECT_EQ(Consts::COL_DEFAULT_FACECOL.b(), face->corner(j).color.b());
      EXPECT_EQ(-1, face->corner(j).tx);
    }
    EXPECT_EQ(-1, face->getTexture());
    EXPECT_TRUE(selectedVertices.empty());
    EXPECT_EQ(Indices{1}, selectedFaces.items());
  }
}

TEST_F(ModellingTest, DeletesVerticesFromTheTopAndStopsAtTheFirstOneAFaceUses) {
  // Vertices are deleted from the highest selected index down, and deletion stops at the first one
  // a face uses. In the second case 3 goes, so 4 and 5 become 3 and 4 in the face and the hidden
  // set; then 1 is used, which stops deletion and refuses. In the third case 5, 2 and 0 all go, 5
  // taking its hidden entry with it, and hidden 4 drops to 2.
  const struct {
    const char* name;
    Indices face;  // the one face's corners
    Indices selection;
    bool refused;
    std::vector<float> survivors;  // x of the remaining vertices, in order
    Indices faceAfter;
    Indices hiddenAfter;  // vertices 4 and 5 were hidden
  } cases[] = {
      {"only the higher one used: nothing goes",
       {3, 4, 5},
       {1, 3},
       true,
       {0, 1, 2, 3, 4, 5},
       {3, 4, 5},
       {4, 5}},
      {"only the lower one used: the higher goes",
       {1, 4, 5},
       {1, 3},
       true,
       {0, 1, 2, 4, 5},
       {1, 3, 4},
       {3, 4}},
      {"none used: all go", {1, 3, 4}, {5, 0, 2}, false, {1, 3, 4}, {0, 1, 2}, {2}},
      {"a hidden vertex goes with its entry",
       {0, 1, 2},
       {4},
       false,
       {0, 1, 2, 3, 5},
       {0, 1, 2},
       {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    object.clearObject();
    selectedFaces.clear();
    // Calling TearDown empties the hidden sets between cases within the one test.
    TearDown();
    addVertices(6);
    object.addFace(c.face[0], c.face[1], c.face[2]);
    modelling.selectFace(0);
    EdUtils::hideVertex(4);
    EdUtils::hideVertex(5);
    selectVertices(c.selection);

    const std::string alert = modelling.delVertex();
    EXPECT_EQ(c.refused ? "Vertex cannot be deleted. It's part of a face" : "", alert);
    EXPECT_EQ(c.survivors, vertexXs());
    EXPECT_EQ(c.faceAfter, corners(0));
    EXPECT_EQ(c.hiddenAfter, EdUtils::getHiddenVertices());
    EXPECT_TRUE(selectedVertices.empty());
    EXPECT_EQ(Indices{0}, selectedFaces.items());
    expectIndicesValid();
  }
}

TEST_F(ModellingTest, DeletingFacesKeepsTheirVerticesAndRenumbersHiddenFaces) {
  addVertices(4);
  // Texture f labels each face so the survivors can be named. Faces 0, 2 and 4 use vertex 3, faces
  // 1 and 3 use vertex 2, and every face uses 0 and 1.
  for (int f = 0; f < 5; ++f) object.addFace(0, 1, f % 2 ? 2 : 3)->setTexture(f);
  modelling.selectFace(3);
  modelling.selectFace(0);
  selectVertices({2, 1});
  EdUtils::hideFace(1);
  EdUtils::hideFace(3);
  EdUtils::hideFace(4);

  // Faces 0 and 3 go, leaving the faces textured 1, 2 and 4. Hidden face 3 is dropped, 1 becomes 0
  // and 4 becomes 2.
  EXPECT_EQ("", modelling.deleteFacesOrVertices());
  ASSERT_EQ(3, object.getFaceCount());
  EXPECT_EQ(1, object.getFace(0)->getTexture());
  EXPECT_EQ(2, object.getFace(1)->getTexture());
  EXPECT_EQ(4, object.getFace(2)->getTexture());
  EXPECT_EQ(4, object.getVertexCount());
  EXPECT_TRUE(selectedFaces.empty());
  EXPECT_EQ((Indices{2, 1}), selectedVertices.items());  // the key deleted only the faces
  EXPECT_EQ((Indices{0, 2}), EdUtils::getHiddenFaces());
  expectIndicesValid();

  // With no face selected the key deletes the vertices, and refuses the used ones.
  EXPECT_EQ("Vertex cannot be deleted. It's part of a face", modelling.deleteFacesOrVertices());
  EXPECT_EQ(4, object.getVertexCount());
  selectVertices({3});
  modelling.selectFace(1);
  modelling.selectFace(2);
  modelling.delFace();  // the faces on vertex 3 go
  EXPECT_EQ("", modelling.deleteFacesOrVertices());
  EXPECT_EQ(3, object.getVertexCount());
  EXPECT_EQ("", modelling.deleteFacesOrVertices());  // nothing selected: nothing happens
  expectIndicesValid();
}

TEST_F(ModellingTest, TwistSwapsWholeCornersOfSelectedQuadsOnly) {
  addVertices(14);
  object.addFace(10, 11, 12, 13);
  object.addFace(0, 1, 2);
  Face3D::vtx corner;
  Face3D::buildVtx(&corner, 11, 7, 8);
  object.getFace(0)->setVertex(1, &corner);

  // With no face selected at all, the twist is refused.
  EXPECT_EQ("Cannot twist! No faces with 4 vetices selected!", modelling.twistFace(1, 2));

  modelling.selectFace(1);
  EXPECT_EQ("", modelling.twistFace(1, 2));  // triangles are skipped silently
  EXPECT_EQ((Indices{0, 1, 2}), corners(1));

  modelling.selectFace(0);
  const struct {
    int a, b;
    Indices after;
  } cases[] = {{1, 2, {10, 12, 11, 13}}, {2, 3, {10, 12, 13, 11}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a);
    // Corners a and b swap whole, index and coordinates together. The vertex 11 corner, carrying
    // tx 7, moves from 1 to 2 and then to 3.
    EXPECT_EQ("", modelling.twistFace(c.a, c.b));
    EXPECT_EQ(c.after, corners(0));
  }
  EXPECT_EQ(7, object.getFace(0)->corner(3).tx);  // texture coordinates travel with the corner
}

TEST_F(ModellingTest, InvertNormalReversesWindingAroundTheFirstCorner) {
  addVertices(14);
  object.addFace(10, 11, 12, 13);
  object.addFace(0, 1, 2);
  EXPECT_EQ("", modelling.invertNormal(true));  // nothing selected: no report either

  modelling.selectFace(0);
  modelling.selectFace(1);
  // Corner 0 stays and the rest reverse: 10 11 12 13 becomes 10 13 12 11, and 0 1 2 becomes 0 2 1.
  // The flag only chooses whether the report is returned, and a second inversion restores the
  // winding.
  EXPECT_EQ("Normals of the selected faces has been inverted", modelling.invertNormal(true));
  EXPECT_EQ((Indices{10, 13, 12, 11}), corners(0));
  EXPECT_EQ((Indices{0, 2, 1}), corners(1));
  EXPECT_EQ("", modelling.invertNormal(false));
  EXPECT_EQ((Indices{10, 11, 12, 13}), corners(0));
  EXPECT_EQ((Indices{0, 1, 2}), corners(1));
}

TEST_F(ModellingTest, CentreMovesTheVertexMeanOntoTheCursor) {
  addVertex(0, 0, 0);
  addVertex(10, 0, 0);
  // The mean (5, 0, 0) moves onto the cursor at the origin, giving -5 and 5.
  modelling.centerObject();
  EXPECT_EQ((std::vector<float>{-5, 5}), vertexXs());

  cursor.setPosition(100, -20, 7);
  addVertex(15, 30, 9);  // the mean is now (5, 10, 3)
  // The shift is cursor minus mean, (95, -30, 4), so the x values become 90, 100, 110, vertex 0's
  // y becomes -30 and vertex 2's z becomes 13.
  modelling.centerObject();
  EXPECT_EQ((std::vector<float>{90, 100, 110}), vertexXs());
  EXPECT_FLOAT_EQ(-30, object.getVertex(0)->y());
  EXPECT_FLOAT_EQ(0, object.getVertex(2)->y());
  EXPECT_FLOAT_EQ(13, object.getVertex(2)->z());

  object.clearObject();
  modelling.centerObject();  // an empty object stays empty
  EXPECT_EQ(0, object.getVertexCount());
}

TEST_F(ModellingTest, HideKeyHidesAllButTheSelectionThenShowsEverything) {
  addVertices(4);
  object.addFace(0, 1, 2);
  object.addFace(1, 2, 3);
  std::string message;
  // With nothing selected and nothing hidden, the command is refused and no message is set.
  EXPECT_EQ("No selected faces or vertices!", modelling.hideFacesAndVertices(message));
  EXPECT_EQ("", message);

  modelling.selectVertex(1);
  EXPECT_EQ("", modelling.hideFacesAndVertices(message));
  EXPECT_EQ("Hid all but selected vertices and faces", message);
  // Both faces are unselected and get hidden, as do the vertices other than the selected 1. With
  // something hidden, the same call shows everything again.
  EXPECT_EQ((Indices{0, 1}), EdUtils::getHiddenFaces());
  EXPECT_EQ((Indices{0, 2, 3}), EdUtils::getHiddenVertices());

  EXPECT_EQ("", modelling.hideFacesAndVertices(message));
  EXPECT_EQ("All the hidden vertices and faces are shown", message);
  EXPECT_EQ(0, EdUtils::getHiddenFacesCount());
  EXPECT_EQ(0, EdUtils::getHiddenVerticesCount());

  // A hidden face alone also counts as something hidden.
  EdUtils::hideFace(1);
  modelling.unselectAll();
  message.clear();
  EXPECT_EQ("", modelling.hideFacesAndVertices(message));
  EXPECT_EQ("All the hidden vertices and faces are shown", message);
}

TEST_F(ModellingTest, FlipNegatesOneAxisAboutTheOriginAndKeepsWindings) {
  addVertex(1, 2, 3);
  addVertex(0, -4, 5);
  addVertex(6, 7, 8);
  object.addFace(0, 1, 2);
  cursor.setPosition(50, 50, 50);
  // Flips are about the origin, not the cursor at 50: x and y are negated once, z twice, so z ends
  // where it began. The corners keep their order.
  modelling.flipAxisX();
  modelling.flipAxisY();
  modelling.flipAxisZ();
  modelling.flipAxisZ();
  EXPECT_EQ((std::vector<float>{-1, 0, -6}), vertexXs());
  EXPECT_FALSE(std::signbit(object.getVertex(1)->x()));  // no "-0" in the file
  EXPECT_FLOAT_EQ(4, object.getVertex(1)->y());
  EXPECT_FLOAT_EQ(5, object.getVertex(1)->z());
  EXPECT_EQ((Indices{0, 1, 2}), corners(0));
}

TEST_F(ModellingTest, CircleOfTwelveInTheTopViewAtZoom500) {
  addVertex(9, 9, 9);
  modelling.selectVertex(0);
  // In view 0 at zoom 500 the circle has radius 125 in the y = 0 plane around the cursor, starting
  // on +x. The new vertices 1 to 12 replace the selection and no face is made.
  EXPECT_EQ("", modelling.insertCircleFromText("12", 0, 500));
  ASSERT_EQ(13, object.getVertexCount());
  ASSERT_EQ(12, selectedVertices.size());
  for (int k = 0; k < 12; ++k) {
    const Vertex3D* vertex = object.getVertex(selectedVertices.at(k));
    EXPECT_EQ(k + 1, selectedVertices.at(k));
    EXPECT_FLOAT_EQ(0, vertex->y());
    EXPECT_NEAR(125, std::hypot(vertex->x(), vertex->z()), 1e-3);
  }
  EXPECT_FLOAT_EQ(125, object.getVertex(1)->x());
  EXPECT_FLOAT_EQ(0, object.getVertex(1)->z());
  EXPECT_EQ(0, object.getFaceCount());
}

TEST_F(ModellingTest, CircleLiesInThePlaneOfItsViewAroundTheCursor) {
  cursor.setPosition(10, 20, 30);
  const struct {
    int viewType;
    int flatAxis;   // the coordinate that stays the cursor's
    int firstAxis;  // where the first vertex lies off the cursor
  } cases[] = {{0, 1, 0}, {1, 2, 0}, {2, 0, 1}, {7, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewType);
    object.clearObject();
    modelling.insertCircle(5, c.viewType, 1000);
    ASSERT_EQ(5, object.getVertexCount());
    const float centre[3] = {10, 20, 30};
    for (int i = 0; i < 5; ++i) {
      const Vertex3D* v = object.getVertex(i);
      const float at[3] = {v->x() - centre[0], v->y() - centre[1], v->z() - centre[2]};
      EXPECT_NEAR(0, at[c.flatAxis], 1e-3);
      EXPECT_NEAR(250, std::sqrt(at[0] * at[0] + at[1] * at[1] + at[2] * at[2]), 1e-2);
      if (i == 0) {
        EXPECT_NEAR(250, at[c.firstAxis], 1e-3);
      }
    }
  }
}

TEST_F(ModellingTest, CircleCountOutsideFiveToTwentyFiveIsRefused) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {{"4", false}, {"26", false}, {"abc", false},
               {"", false},  {"-5", false}, {"99999999999999999999", false},
               {"5", true},  {"25", true},  {" 12abc", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    object.clearObject();
    const std::string alert = modelling.insertCircleFromText(c.text, 0, 500);
    EXPECT_EQ(c.accepted ? "" : "The verticecount must be within range 5 - 25!", alert);
    EXPECT_EQ(c.accepted, object.getVertexCount() > 0);
  }
}

TEST_F(ModellingTest, DuplicateOfTwoQuadsSharingAnEdgeSharesTheCopiedEdge) {
  // y = i * i gives every source vertex its own y, so each copy can be traced back to its source.
  for (int i = 0; i < 7; ++i) addVertex(static_cast<float>(i), static_cast<float>(i * i), 0);
  object.addFace(1, 2, 5, 4);
  object.addFace(2, 3, 6, 5);
  Face3D* source = object.getFace(1);
  source->setColor(Color(1, 2, 3));
  source->setTexture(4);
  source->setGouraud(true);
  source->setDoubleSided(true);
  Face3D::vtx corner;
  Face3D::buildVtx(&corner, 6, 63, 31);
  corner.color = Color(9, 8, 7);
  source->setVertex(2, &corner);
  modelling.selectFace(1);
  modelling.selectFace(0);
  modelling.selectVertex(0);

  // Faces are walked in selection order, 1 then 0, and each vertex is copied once, the first time
  // it appears. Face 1's corners 2 3 6 5 become 7 8 9 10, and face 0's corners 1 2 5 4 become 11 7
  // 10 12. The copies carry texture, flags, colour and per-corner data, and the selections move to
  // them.
  modelling.duplicateSelectedFaces();
  ASSERT_EQ(13, object.getVertexCount());
  ASSERT_EQ(4, object.getFaceCount());
  // Vertices are copied in the order the selected faces name them: 2, 3, 6, 5, 1, 4.
  const Indices sourcesOfCopies = {2, 3, 6, 5, 1, 4};
  for (int k = 0; k < 6; ++k) {
    EXPECT_FLOAT_EQ(object.getVertex(sourcesOfCopies[k])->y(), object.getVertex(7 + k)->y());
  }
  EXPECT_EQ((Indices{7, 8, 9, 10}), corners(2));    // copy of face 1
  EXPECT_EQ((Indices{11, 7, 10, 12}), corners(3));  // copy of face 0, sharing 7 and 10
  const Face3D* copy = object.getFace(2);
  EXPECT_EQ(4, copy->getTexture());
  EXPECT_TRUE(copy->isGourauded());
  EXPECT_TRUE(copy->isDoubleSided());
  EXPECT_EQ(2, copy->getColor().g());
  EXPECT_EQ(63, copy->corner(2).tx);
  EXPECT_EQ(8, copy->corner(2).color.g());
  EXPECT_EQ((Indices{7, 8, 9, 10, 11, 12}), selectedVertices.items());
  EXPECT_EQ((Indices{2, 3}), selectedFaces.items());
  expectIndicesValid();

  modelling.unselectAll();
  modelling.duplicateSelectedFaces();  // nothing selected: nothing happens
  EXPECT_EQ(13, object.getVertexCount());
}

TEST_F(ModellingTest, ExtrudePullsAQuadOutOfTheSelectedEdge) {
  addVertex(0, 0, 0);
  addVertex(10, 0, 0);
  addVertex(20, 0, 0);
  for (const Indices& wrong : {Indices{}, Indices{0}, Indices{0, 1, 2}}) {
    modelling.unselectAll();
    // Anything but exactly two selected vertices is refused, with no vertex added and the
    // selection kept.
    selectVertices(wrong);
    EXPECT_EQ("Cannot extrude! There must only 2 selected vertices to extrude.",
              modelling.extrudeFace());
    EXPECT_EQ(3, object.getVertexCount());
    EXPECT_EQ(wrong, selectedVertices.items());
  }

  modelling.unselectAll();
  selectVertices({2, 0});
  // Each selected vertex is copied in place (20 to 3, 0 to 4), and the quad runs first, its copy,
  // the second's copy, second. The copies become the vertex selection and the new face the face
  // selection.
  EXPECT_EQ("", modelling.extrudeFace());
  ASSERT_EQ(5, object.getVertexCount());
  EXPECT_FLOAT_EQ(20, object.getVertex(3)->x());
  EXPECT_FLOAT_EQ(0, object.getVertex(4)->x());
  ASSERT_EQ(1, object.getFaceCount());
  EXPECT_EQ((Indices{2, 3, 4, 0}), corners(0));
  EXPECT_EQ(Consts::COL_DEFAULT_FACECOL.r(), object.getFace(0)->getColor().r());
  EXPECT_EQ(Indices{0}, selectedFaces.items());
  EXPECT_EQ((Indices{3, 4}), selectedVertices.items());

  EXPECT_EQ("", modelling.extrudeFace());  // again on the copies: a strip
  EXPECT_EQ((Indices{3, 5, 6, 4}), corners(1));
  EXPECT_EQ(Indices{1}, selectedFaces.items());
}

TEST_F(ModellingTest, FaceSelectionFollowsTheSelectedVertices) {
  addVertices(5);
  object.addFace(0, 1, 2);
  object.addFace(1, 2, 3, 4);
  object.addFace(2, 3, 4);

  selectVertices({0, 1, 2});
  modelling.selectFaceFromVertices();
  EXPECT_EQ(Indices{0}, selectedFaces.items());
  modelling.deselectVertex(1);
  // Face 0 is added because all its corners are selected; removing a corner afterwards never
  // deselects a face.
  modelling.selectFaceFromVertices();  // never removes a face
  EXPECT_EQ(Indices{0}, selectedFaces.items());
  EXPECT_EQ((Indices{0, 2}), selectedVertices.items());

  modelling.unselectAll();
  modelling.selectVertex(4);
  // Any face using a selected vertex is added, here both faces on vertex 4.
  modelling.selectFacesThatHaveVertex();
  EXPECT_EQ((Indices{1, 2}), selectedFaces.items());
  EXPECT_TRUE(modelling.isSelectedFace(2));
  EXPECT_FALSE(modelling.isSelectedFace(0));
}

namespace {

// A top view of the object, fetched as the editor's redraw fetches it.
class BoxSelectionTest : public ModellingTest {
 protected:
  // Box picks use the window positions the view fetched, so fetch must run after the object is
  // built and before any box call.
  void SetUp() override {
    bitmap = create_bitmap(384, 384);
    view.setBitmap(bitmap);
    view.setObject(&object);
  }
  void TearDown() override {
    destroy_bitmap(bitmap);
    ModellingTest::TearDown();
  }
  void fetch() {
    view.fetchVertexData();
    for (int f = 0; f < object.getFaceCount(); ++f) {
      view.drawFace(object.getFace(f), f, 0, false);
    }
  }
  // Window position of world (x, z) in the unrotated top view at zoom 500: 0.768 px/unit.
  static int windowOf(float world) { return static_cast<int>(384 * ((world + 250) / 500)); }

  BITMAP* bitmap = nullptr;
  EditWindow view;
};

}  // namespace

TEST_F(BoxSelectionTest, BoxTogglesVerticesAndSelectsFacesTheyComplete) {
  addVertex(0, 0, 0);
  addVertex(100, 0, 0);
  addVertex(100, 0, 100);
  addVertex(-100, 0, -100);
  object.addFace(0, 1, 2);
  EdUtils::hideVertex(3);
  modelling.selectVertex(1);
  modelling.selectVertex(3);
  fetch();

  // A box over a selected and an unselected vertex swaps them; the hidden one keeps its state.
  modelling.selectVerticesFromBox(view, 0, 0, windowOf(100), 383, 0);
  EXPECT_EQ((Indices{3, 0, 2}), selectedVertices.items());
  EXPECT_TRUE(selectedFaces.empty());

  // A one-pixel click picks only a vertex exactly on that pixel.
  modelling.selectVerticesFromBox(view, windowOf(100), windowOf(0), windowOf(100), windowOf(0), 0);
  EXPECT_EQ((Indices{3, 0, 2, 1}), selectedVertices.items());
  EXPECT_EQ(Indices{0}, selectedFaces.items());
  modelling.selectVerticesFromBox(view, windowOf(100) + 1, windowOf(0), 383, windowOf(0), 0);
  EXPECT_EQ(4, selectedVertices.size());

  // Deselecting a corner by a second box leaves the face selected.
  modelling.selectVerticesFromBox(view, windowOf(0), windowOf(0), windowOf(0), windowOf(0), 0);
  EXPECT_EQ((Indices{3, 2, 1}), selectedVertices.items());
  EXPECT_EQ(Indices{0}, selectedFaces.items());
}

TEST_F(BoxSelectionTest, RotatedViewPicksVerticesWhereTheyAreDrawn) {
  addVertex(100, 0, 0);
  view.setRotation(0, 64, 0);  // a quarter turn about y: x turns into z
  fetch();
  const int atRest = windowOf(100);
  modelling.selectVerticesFromBox(view, atRest - 2, windowOf(0) - 2, atRest + 2, windowOf(0) + 2,
                                  0);
  EXPECT_TRUE(selectedVertices.empty());
  modelling.selectVerticesFromBox(view, 0, 0, 383, 383, 0);
  EXPECT_EQ(Indices{0}, selectedVertices.items());
  const float z = object.getVertex(0)->z();
  EXPECT_FLOAT_EQ(0, z);  // the object itself is not rotated
}

// Face 0 was selected and toggles off, face 1 toggles on, and face 2, although over face 0, is
// hidden and skipped.
TEST_F(BoxSelectionTest, FaceBoxTogglesVisibleFacesByTheirCentres) {
  addVertices(3);
  addVertex(-100, 0, -100);
  addVertex(-90, 0, -100);
  addVertex(-100, 0, -90);
  object.addFace(0, 1, 2);
  object.addFace(3, 4, 5);
  object.addFace(0, 1, 2);
  EdUtils::hideFace(2);
  modelling.selectFace(0);
  fetch();
  modelling.selectFacesFromBox(view, 0, 0, 383, 383);
  EXPECT_EQ(Indices{1}, selectedFaces.items());
}

TEST_F(ModellingTest, PerspectivePickTogglesByPredicateAndSelectsFaces) {
  addVertices(4);
  object.addFace(0, 1, 2);
  object.addFace(1, 2, 3);
  EdUtils::hideVertex(3);
  // Hidden vertex 3 is skipped. Vertex 0 fails the predicate and keeps its selection. With false
  // only completed faces are added; with true any face using a picked vertex is added, so vertex 2
  // brings both faces.
  auto firstThree = [](int i) { return i <= 3 && i != 0; };  // 3 is hidden
  modelling.selectVertex(0);
  modelling.selectVerticesWhere(firstThree, false);
  EXPECT_EQ((Indices{0, 1, 2}), selectedVertices.items());
  EXPECT_EQ(Indices{0}, selectedFaces.items());
  modelling.unselectAll();
  modelling.selectVerticesWhere([](int i) { return i == 2; }, true);
  EXPECT_EQ((Indices{0, 1}), selectedFaces.items());
}

TEST_F(ModellingTest, NoCommandSequenceLeavesAnIndexToAMissingElement) {
  // A fixed seed makes the 600 random commands replay the same every run. The invariant is checked
  // after each one, and the test returns at the first failure so the trace names the step.
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  auto selectSomeVertices = [&](int count) {
    for (int k = 0; k < count && object.getVertexCount() > 0; ++k) {
      modelling.selectVertex(pick(object.getVertexCount()));
    }
  };
  auto selectSomeFace = [&] {
    if (object.getFaceCount() > 0) modelling.selectFace(pick(object.getFaceCount()));
  };
  std::string message;
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    switch (pick(10)) {
      case 0:
      case 1:
        cursor.setPosition(static_cast<float>(pick(100)), 0, 0);
        modelling.addVertex();
        break;
      case 2:
        selectSomeVertices(3);
        modelling.makeFace();
        break;
      case 3:
        selectSomeVertices(2);
        modelling.extrudeFace();
        break;
      case 4:
        selectSomeFace();
        modelling.duplicateSelectedFaces();
        break;
      case 5:
        selectSomeFace();
        modelling.delFace();
        break;
      case 6:
        selectSomeVertices(4);
        modelling.delVertex();
        break;
      case 7:
        selectSomeVertices(1);
        modelling.hideFacesAndVertices(message);
        break;
      case 8:
        modelling.insertCircle(5, pick(3), 500);
        break;
      default:
        modelling.selectFacesThatHaveVertex();
        modelling.deleteFacesOrVertices();
        break;
    }
    expectIndicesValid();
    if (HasFailure()) return;
  }
}
