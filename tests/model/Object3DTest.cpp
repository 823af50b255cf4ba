// Object editing primitives: adding, removing and renumbering.
#include "model/Object3D.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// getVertexIndices writes up to four indices and returns how many it wrote, so the vector holds
// only the face's own corners.
std::vector<int> indices(const Face3D& face) {
  int out[4];
  int count = face.getVertexIndices(out);
  return std::vector<int>(out, out + count);
}

// Five vertices; a triangle over 0, 1, 3 and one over 1, 3, 4: vertex 2 is unused.
Object3D objectWithUnusedVertexTwo() {
  // The same local vertex is passed each time with new coordinates, so vertex i has x equal to i.
  Object3D object;
  for (int i = 0; i < 5; ++i) {
    Vertex3D vertex(float(i), 0, 0);
    object.addVertex(&vertex);
  }
  object.addFace(0, 1, 3);
  object.addFace(1, 3, 4);
  return object;
}

}  // namespace

TEST(Object3D, AddVertexReturnsTheNewCount) {
  Object3D object;
  Vertex3D vertex(1, 2, 3);
  EXPECT_EQ(1, object.addVertex(&vertex));
  EXPECT_EQ(2, object.addVertex(&vertex));
  // A null pointer adds nothing, and the count stays at 2.
  EXPECT_EQ(2, object.addVertex(nullptr));
}

TEST(Object3D, RemovingAnUnusedVertexRenumbersTheFaces) {
  Object3D object = objectWithUnusedVertexTwo();
  // A result of 0 means success. Indices above the removed one move down by one: {0,1,3} becomes
  // {0,1,2} and {1,3,4} becomes {1,2,3}. The vertex that had x 3 is now at index 2.
  EXPECT_EQ(0, object.remVertex(2));
  EXPECT_EQ(4, object.getVertexCount());
  EXPECT_EQ((std::vector<int>{0, 1, 2}), indices(*object.getFace(0)));
  EXPECT_EQ((std::vector<int>{1, 2, 3}), indices(*object.getFace(1)));
  EXPECT_EQ(3.0f, object.getVertex(2)->x());
}

TEST(Object3D, RemovingAUsedOrMissingVertexIsRefused) {
  Object3D object = objectWithUnusedVertexTwo();
  for (int i : {3, -1, 5}) {
    SCOPED_TRACE(i);
    // A result of 1 means refusal. Vertex 3 is refused because a face uses it, and -1 and 5
    // because they are outside 0..4; nothing changes in either case.
    EXPECT_EQ(1, object.remVertex(i));
    EXPECT_EQ(5, object.getVertexCount());
    EXPECT_EQ((std::vector<int>{1, 3, 4}), indices(*object.getFace(1)));
  }
}

TEST(Object3D, RemoveAssignedFacesKeepsTheOthersInOrder) {
  Object3D object = objectWithUnusedVertexTwo();
  object.addFace(0, 2, 1, 4);
  // Both triangles use vertex 3, so both are removed. The quad over 0, 2, 1, 4 moves to index 0,
  // and all five vertices are kept.
  object.removeAssignedFaces(3);
  ASSERT_EQ(1, object.getFaceCount());
  EXPECT_EQ((std::vector<int>{0, 2, 1, 4}), indices(*object.getFace(0)));
  EXPECT_EQ(5, object.getVertexCount());
}

TEST(Object3D, FacesOutOfRangeAreIgnored) {
  Object3D object = objectWithUnusedVertexTwo();
  Face3D quad(Face3D::QUAD);
  // Face index 2 equals the face count, so replacing it and removing it both do nothing, just as
  // removing -1 does.
  object.repFace(&quad, 2);
  object.remFace(-1);
  object.remFace(2);
  EXPECT_EQ(2, object.getFaceCount());
  EXPECT_EQ(nullptr, object.getFace(2));
  EXPECT_EQ(nullptr, object.getVertex(-1));
  object.repFace(&quad, 0);
  EXPECT_EQ(Face3D::QUAD, object.getFace(0)->getType());
  object.remFace(0);
  // After face 0 is removed, the second triangle moves down to index 0.
  EXPECT_EQ((std::vector<int>{1, 3, 4}), indices(*object.getFace(0)));
}

TEST(Object3D, CloneReplacesTheDestination) {
  Object3D source = objectWithUnusedVertexTwo();
  Object3D destination;
  Vertex3D stray(7, 7, 7);
  destination.addVertex(&stray);
  // The destination's stray vertex is discarded, so the count is 5, not 6.
  source.clone(&destination);
  EXPECT_EQ(5, destination.getVertexCount());
  EXPECT_EQ(2, destination.getFaceCount());
  EXPECT_EQ(0.0f, destination.getVertex(0)->x());
  destination.translate(1, 2, 3);
  // Translating the copy leaves the source vertex at x 0, and the copy's y becomes 0 + 2.
  EXPECT_EQ(0.0f, source.getVertex(0)->x());  // a deep copy
  EXPECT_EQ(2.0f, destination.getVertex(0)->y());
}

TEST(Face3D, CornerAccessOutsideTheCountIsIgnored) {
  // A default face has three corners, so only indices 0 to 2 can be written.
  Face3D face;  // a triangle
  Face3D::vtx corner;
  Face3D::buildVtx(&corner, 5, 10, 20);
  // Index 3, index -1 and a null corner are all ignored, so only corner 2 changes.
  face.setVertex(3, &corner);
  face.setVertex(-1, &corner);
  face.setVertex(0, nullptr);
  face.setVertex(2, &corner);
  Face3D::vtx out;
  out.index = 99;
  face.getVertex(3, &out);
  // Reading a corner outside the count overwrites the index with -1; the 99 set above shows the
  // write took place.
  EXPECT_EQ(-1, out.index);
  face.getVertex(2, &out);
  EXPECT_EQ(5, out.index);
  EXPECT_EQ(20, out.ty);
  // Corners that were never set keep index -1.
  EXPECT_EQ((std::vector<int>{-1, -1, 5}), indices(face));
}

TEST(Face3D, DefaultsAndCopies) {
  Face3D face;
  EXPECT_EQ(-1, face.getTexture());
  EXPECT_EQ(3, face.getVertexCount());
  EXPECT_FALSE(face.isDoubleSided());
  EXPECT_FALSE(face.isGourauded());
  Face3D quad(Face3D::QUAD);
  quad.setColor(Color(1, 2, 3));
  Face3D::vtx corner;
  Face3D::buildVtx(&corner, 4, 0, 0);
  quad.setVertex(3, &corner);
  Face3D copy = quad;
  EXPECT_EQ(4, copy.getVertexCount());
  EXPECT_EQ(Color(1, 2, 3), copy.getColor());
  EXPECT_EQ(4, copy.corner(3).index);
  // The value 7 is not one of the types used here, and it gives three corners.
  EXPECT_EQ(3, Face3D(7).getVertexCount());
}

TEST(Object3D, FaceV3DCarriesPositionsTextureCoordinatesAndColours) {
  Object3D object = objectWithUnusedVertexTwo();
  Face3D* face = object.getFace(1);
  Face3D::vtx corner;
  Face3D::buildVtx(&corner, 4, 63, 31);
  corner.color = Color(10, 20, 30);
  face->setVertex(2, &corner);
  V3D_f out[4];
  // The call returns the corner count. Position comes from vertex 4 (x 4), u and v come from the
  // corner's tx and ty, and c is makecol of the corner colour.
  ASSERT_EQ(3, object.getFaceV3D_f(1, out));
  EXPECT_EQ(4.0f, out[2].x);
  EXPECT_EQ(63.0f, out[2].u);
  EXPECT_EQ(31.0f, out[2].v);
  EXPECT_EQ(makecol(10, 20, 30), out[2].c);
  // Face index 2 is past the two faces, so the call returns -1.
  EXPECT_EQ(-1, object.getFaceV3D_f(2, out));
}

TEST(Object3D, BoundsHoldEveryVertexAndNothingWithoutVertices) {
  Object3D object;
  Vector3D low(7, 7, 7), high(7, 7, 7);
  // With no vertices the call returns false and leaves both bounds untouched, still at 7.
  EXPECT_FALSE(object.getBounds(low, high));
  EXPECT_EQ(Vector3D(7, 7, 7), low);
  const Vertex3D points[] = {{1, -2, 3}, {-4, 5, 0.5f}, {2, 2, -6}};
  for (const Vertex3D& point : points) object.addVertex(&point);
  ASSERT_TRUE(object.getBounds(low, high));
  // The bounds are a minimum and maximum per axis: x ranges from -4 to 2, y from -2 to 5, and z
  // from -6 to 3.
  EXPECT_EQ(Vector3D(-4, -2, -6), low);
  EXPECT_EQ(Vector3D(2, 5, 3), high);
}
