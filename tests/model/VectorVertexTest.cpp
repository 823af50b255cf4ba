// Vectors, vertices and the vertex record.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "model/Vector3D.h"
#include "model/Vertex3D.h"

// (4,6,3) - (1,2,3) is (3,4,0), with length sqrt(9+16) = 5, so normalizing gives (0.6, 0.8, 0).
TEST(Vector3D, ArithmeticAndLength) {
  Vector3D a(1, 2, 3), b(4, 6, 3);
  EXPECT_EQ(Vector3D(5, 8, 6), a + b);
  EXPECT_EQ(Vector3D(3, 4, 0), b - a);
  EXPECT_FLOAT_EQ(5.0f, (b - a).length());
  Vector3D c = b - a;
  c.normalize();
  EXPECT_EQ(Vector3D(0.6f, 0.8f, 0), c);
  a += b;
  EXPECT_EQ(Vector3D(5, 8, 6), a);
  a.scale(2);
  // The test only checks that scale(2) changes a, not the value it produces.
  EXPECT_NE(Vector3D(5, 8, 6), a);
}

// A zero vector has no direction, and normalize must leave it at (0,0,0).
TEST(Vector3D, NormalizingAZeroVectorKeepsItZero) {
  Vector3D zero;
  zero.normalize();
  EXPECT_EQ(Vector3D(0, 0, 0), zero);
}

// Numbers are written the way %g writes them. 1/3 gives 0.333333, 1e6 and 2e6 switch to exponent
// form, 0.00001 becomes 1e-05, and -0.0 keeps its sign.
TEST(VertexRecord, WritesSixSignificantDigits) {
  const struct {
    float x, y, z;
    const char* line;
  } cases[] = {
      {10, -2.5f, 0, "VTX( x: 10 y: -2.5 z: 0 )\r\n"},
      {0.1f, 1e6f, -7, "VTX( x: 0.1 y: 1e+06 z: -7 )\r\n"},
      {0.5f, 100, 1.0f / 3, "VTX( x: 0.5 y: 100 z: 0.333333 )\r\n"},
      {2e6f, 0.00001f, -0.0f, "VTX( x: 2e+06 y: 1e-05 z: -0 )\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::ostringstream out;
    Vertex3D(c.x, c.y, c.z).save(out);
    EXPECT_EQ(c.line, out.str());
  }
}

TEST(VertexRecord, ReadsBackAndIgnoresLabels) {
  // The second record uses other brackets, other labels and a line break, yet its three numbers
  // must still be read; the test checks z = 3.
  std::istringstream in("VTX( x: 0.1 y: 1e+06 z: -7 )\r\nvtx[ a= 1\n b= 2 c= 3 ]");
  Vertex3D first, second;
  EXPECT_EQ(0, first.load(in));
  EXPECT_EQ(0, second.load(in));
  // After two complete records the stream must still be good.
  EXPECT_TRUE(in);
  EXPECT_EQ(0.1f, first.x());
  EXPECT_EQ(1e6f, first.y());
  EXPECT_EQ(-7.0f, first.z());
  EXPECT_EQ(3.0f, second.z());
}

TEST(VertexRecord, MalformedRecordLeavesTheVertexAndFailsTheStream) {
  // The texts hold a word, a cut record, nan, the overflowing 1e999 and trailing letters. Each
  // must fail the stream and leave x at 9.
  for (const char* text : {"VTX( x: 1 y: two z: 3 )", "VTX( x: 1 y: 2", "VTX( x: nan y: 2 z: 3 )",
                           "VTX( x: 1e999 y: 2 z: 3 )", "VTX( x: 12abc y: 2 z: 3 )"}) {
    SCOPED_TRACE(text);
    std::istringstream in(text);
    Vertex3D vertex(9, 9, 9);
    vertex.load(in);
    EXPECT_FALSE(in);
    EXPECT_EQ(9.0f, vertex.x());
  }
}

TEST(Vertex3D, TranslateAndDifference) {
  Vertex3D v(1, 2, 3);
  v.translate(1, -2, 0.5f);
  float x, y, z;
  v.getCoords(x, y, z);
  EXPECT_EQ(2.0f, x);
  EXPECT_EQ(0.0f, y);
  EXPECT_EQ(3.5f, z);
  Vertex3D d = v - Vertex3D(2, 0, 3.5f);
  EXPECT_EQ(0.0f, d.x() + d.y() + d.z());
}

TEST(Vertex3D, ChangesThatWouldLeaveANonFiniteCoordinateAreNotMade) {
  const float big = std::numeric_limits<float>::max();
  Vertex3D vertex(big, 1, 2);
  // big + big overflows to infinity, so this translate is refused. The NaN and -inf passed to
  // setCoords below are refused too, and the vertex stays (big, 1, 2).
  vertex.translate(big, 0, 0);
  vertex.setCoords(1, std::numeric_limits<float>::quiet_NaN(), 3);
  vertex.setCoords(1, 2, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(big, vertex.x());
  EXPECT_EQ(1.0f, vertex.y());
  EXPECT_EQ(2.0f, vertex.z());
  // -big brings x to exactly 0, so this change is made, which shows translate still works after
  // the refused calls.
  vertex.translate(-big, 1, 1);
  EXPECT_EQ(0.0f, vertex.x());
  EXPECT_EQ(3.0f, vertex.z());
}
