// PLY and binary STL: the bytes other programs read, with the axes turned to z up.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "interchange/PlyFile.h"
#include "interchange/StlFile.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"

namespace {

// A triangle and a quad; in our world y points down, so the quad stands 20 units tall.
Object3D sample() {
  Object3D object;
  const float points[5][3] = {{0, 0, 0}, {10, 0, 0}, {10, -20, 0}, {0, -20, 0}, {0, 0, 30}};
  for (const auto& p : points) {
    Vertex3D vertex(p[0], p[1], p[2]);
    object.addVertex(&vertex);
  }
  object.addFace(0, 1, 2, 3)->setColor(Color(255, 128, 0));
  object.addFace(4, 1, 0)->setColor(Color(1, 2, 3));
  return object;
}

float floatAt(const std::string& bytes, std::size_t at) {
  uint32_t bits = uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 | uint8_t(bytes[at + 2]) << 16 |
                  uint32_t(uint8_t(bytes[at + 3])) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint32_t u32At(const std::string& bytes, std::size_t at) {
  return uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 | uint8_t(bytes[at + 2]) << 16 |
         uint32_t(uint8_t(bytes[at + 3])) << 24;
}

}  // namespace

TEST(StlFile, WritesTrianglesWithZUpAndOutwardNormals) {
  std::ostringstream out;
  StlFile::write(sample(), out);
  const std::string bytes = out.str();
  // Three triangles follow the 4-byte count: the quad is split in two, and the triangle 4, 1, 0 is
  // the third.
  ASSERT_EQ(std::size_t(StlFile::HEADER_BYTES + 4 + 3 * StlFile::TRIANGLE_BYTES), bytes.size());
  // A binary STL must not start with "solid", because many readers take such a file for the text
  // form of STL.
  EXPECT_NE(0, bytes.compare(0, 5, "solid"));
  // The count sits at offset 80, straight after the header, as a little-endian 32-bit integer.
  EXPECT_EQ(3u, u32At(bytes, 80));
  // First triangle: corners 0, 1, 2 of the quad. Our (10, -20, 0) is (10, 0, 20) with z up.
  const std::size_t first = 84;
  // The expected values are the normal and then the three corners. They follow (x, y, z) becoming
  // (x, -z, -y). The quad lies in our z = 0 plane, so after turning it lies in y = 0, and its
  // normal points along -y.
  const float expected[12] = {0, -1, 0, 0, 0, 0, 10, 0, 0, 10, 0, 20};
  // These exact comparisons hold because every expected value is a small whole number that a float
  // stores exactly. Streaming i names the failing float.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(expected[i], floatAt(bytes, first + 4 * i)) << i;
  // The quad's second half: corners 0, 2, 3.
  const std::size_t second = first + StlFile::TRIANGLE_BYTES;
  // Offset 36 is the third corner's x and offset 44 its z. Vertex 3, our (0, -20, 0), becomes (0,
  // 0, 20).
  EXPECT_EQ(0.0f, floatAt(bytes, second + 36));
  EXPECT_EQ(20.0f, floatAt(bytes, second + 44));
}

TEST(PlyFile, WritesHeaderVerticesAndColouredFaces) {
  std::ostringstream out;
  PlyFile::write(sample(), out);
  const std::string bytes = out.str();
  const std::string end = "end_header\n";
  std::size_t data = bytes.find(end);
  ASSERT_NE(std::string::npos, data);
  data += end.size();
  const std::string header = bytes.substr(0, data);
  EXPECT_EQ(0u, header.find("ply\nformat binary_little_endian 1.0\n"));
  EXPECT_NE(std::string::npos, header.find("element vertex 5\n"));
  EXPECT_NE(std::string::npos, header.find("element face 2\n"));
  // Each vertex takes three floats (12 bytes). Each face takes a one-byte corner count, four bytes
  // per index and three colour bytes: 1 + 16 + 3 for the quad and 1 + 12 + 3 for the triangle.
  ASSERT_EQ(data + 5 * 12 + (1 + 16 + 3) + (1 + 12 + 3), bytes.size());
  // Vertex 4, our (0, 0, 30): (0, -30, 0) with z up.
  EXPECT_EQ(-30.0f, floatAt(bytes, data + 4 * 12 + 4));
  const std::size_t quad = data + 5 * 12;
  EXPECT_EQ(4, bytes[quad]);
  // The quad's fourth index, vertex 3, lies after the count byte and three 4-byte indices.
  EXPECT_EQ(3u, u32At(bytes, quad + 1 + 12));
  // The colour bytes come red, green, blue, after the count and four indices (1 + 16 = 17 bytes
  // in). They must match Color(255, 128, 0).
  EXPECT_EQ(std::string("\xFF\x80\x00", 3), bytes.substr(quad + 17, 3));
}

TEST(MeshExport, SaveWritesTheFileOrLeavesItAlone) {
  TempDir dir;
  // save gives 0 when it writes the file. It gives 1 below when the directory does not exist.
  EXPECT_EQ(0, StlFile::save(dir.file("a.stl"), sample()));
  EXPECT_EQ(0, PlyFile::save(dir.file("a.ply"), sample()));
  // 84 bytes of header and count, plus 50 bytes for each of the three triangles.
  EXPECT_EQ(std::size_t(84 + 3 * 50), dir.read("a.stl").size());
  EXPECT_EQ(1, StlFile::save(dir.file("missing/a.stl"), sample()));
  EXPECT_EQ(1, PlyFile::save(dir.file("missing/a.ply"), sample()));
}
