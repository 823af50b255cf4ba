// Our OBJ, PLY and STL files as another program's importer reads them (Debian's assimp-utils,
// installed for the tests only): the triangle count, the materials and the bounds, which show
// that the object stands upright.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "interchange/ObjFile.h"
#include "interchange/PlyFile.h"
#include "interchange/StlFile.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"

namespace {

// What `assimp info` reports after the fields we compare.
struct Report {
  std::string faces, materials, minimum, maximum;
};

std::string field(const std::string& output, const std::string& label) {
  std::size_t at = output.find("\n" + label);
  if (at == std::string::npos) return "";
  at += label.size() + 1;
  std::size_t end = output.find('\n', at);
  std::string value = output.substr(at, end - at);
  return value.substr(value.find_first_not_of(' '));
}

bool assimpInfo(const std::string& path, Report& report) {
  std::string command = "assimp info '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string output;
  char chunk[4096];
  std::size_t read;
  while ((read = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, read);
  if (pclose(pipe) != 0) return false;
  report = {field(output, "Faces:"), field(output, "Materials:"), field(output, "Minimum point"),
            field(output, "Maximum point")};
  return true;
}

// A box 10 wide, 40 tall (our y runs from -40 at the top to 0 at its base) and 20 deep:
// six quads of two colours, one of them textured, and one extra triangle on top.
Object3D tallBox() {
  Object3D object;
  for (int i = 0; i < 8; ++i) {
    Vertex3D vertex(i & 1 ? 10 : 0, i & 2 ? -40 : 0, i & 4 ? 20 : 0);
    object.addVertex(&vertex);
  }
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (int i = 0; i < 6; ++i) {
    object.addFace(quads[i][0], quads[i][1], quads[i][2], quads[i][3])
        ->setColor(i % 2 ? Color(255, 0, 0) : Color(0, 0, 255));
  }
  Face3D* textured = object.getFace(0);
  textured->setTexture(0);
  Face3D::vtx corner;
  for (int i = 0; i < 4; ++i) {
    textured->getVertex(i, &corner);
    corner.tx = i & 1 ? 15 : 0;
    corner.ty = i & 2 ? 15 : 0;
    textured->setVertex(i, &corner);
  }
  object.addFace(2, 3, 6);
  return object;
}

class CrossCheck : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v assimp >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "assimp (Debian assimp-utils) is not installed";
    }
  }
  TempDir dir;
};

}  // namespace

TEST_F(CrossCheck, ObjReadsWithItsTrianglesMaterialsAndYUp) {
  const std::string path = dir.file("box.obj");
  ASSERT_EQ(0, ObjFile::save(path, tallBox(), {{"tile.bmp", 16, 16}}));
  Report report;
  ASSERT_TRUE(assimpInfo(path, report));
  EXPECT_EQ("13", report.faces);
  EXPECT_EQ("4", report.materials);  // blue, red, the black triangle and the textured face
  EXPECT_EQ("(0.000000 0.000000 0.000000)", report.minimum);
  EXPECT_EQ("(10.000000 40.000000 20.000000)", report.maximum);
}

TEST_F(CrossCheck, PlyAndStlReadWithTheirTrianglesAndZUp) {
  const Object3D box = tallBox();
  ASSERT_EQ(0, PlyFile::save(dir.file("box.ply"), box));
  ASSERT_EQ(0, StlFile::save(dir.file("box.stl"), box));
  for (const char* name : {"box.ply", "box.stl"}) {
    SCOPED_TRACE(name);
    Report report;
    ASSERT_TRUE(assimpInfo(dir.file(name), report));
    EXPECT_EQ("13", report.faces);
    EXPECT_EQ("(0.000000 -20.000000 0.000000)", report.minimum);
    EXPECT_EQ("(10.000000 0.000000 40.000000)", report.maximum);
  }
}
