// The axis convention against our own renderer: a face the perspective view shows as a front
// face must be a counter-clockwise face, seen from the viewer, in the OBJ written for it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <sstream>

#include "interchange/ObjFile.h"
#include "tests/editor/PerspectiveViewFixture.h"

namespace {

class AxesRender : public PerspectiveViewFixture {
 protected:
  // A triangle at depth 0 facing the camera or, reversed, facing away; drawn in one colour.
  void addTriangle(bool reversed) {
    int a = addVertex(-100, -100, 0), b = addVertex(-100, 100, 0), c = addVertex(100, 100, 0);
    Face3D* face = reversed ? object.addFace(c, b, a) : object.addFace(a, b, c);
    face->setColor(Color(255, 0, 0));
  }
  bool drawn() {
    view.setBackfaceCulling(true);
    view.fetchVertexData();
    view.clearWindow();
    view.renderView();
    return getpixel(bitmap, 192 - 20, 192 + 20) == makecol(255, 0, 0);
  }
  // The z of the OBJ face's normal (right-hand rule on its corners as written): positive when
  // the face turns toward a viewer on +z, where OBJ's front view looks from.
  double objNormalZ() {
    std::ostringstream obj, mtl;
    ObjFile::write(object, {}, "m.mtl", obj, mtl);
    std::istringstream lines(obj.str());
    std::vector<std::array<double, 3>> vertices;
    std::string keyword;
    int corners[3] = {0, 0, 0};
    while (lines >> keyword) {
      if (keyword == "v") {
        std::array<double, 3> v;
        lines >> v[0] >> v[1] >> v[2];
        vertices.push_back(v);
      } else if (keyword == "f") {
        lines >> corners[0] >> corners[1] >> corners[2];
      } else {
        std::getline(lines, keyword);
      }
    }
    const auto &a = vertices.at(corners[0] - 1), &b = vertices.at(corners[1] - 1),
               &c = vertices.at(corners[2] - 1);
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
  }
};

}  // namespace

TEST_F(AxesRender, AFrontFaceHereIsACounterClockwiseFrontFaceInTheObj) {
  addTriangle(false);
  ASSERT_TRUE(drawn());
  EXPECT_GT(objNormalZ(), 0);
}

TEST_F(AxesRender, AFaceCulledHereFacesAwayInTheObj) {
  addTriangle(true);
  ASSERT_FALSE(drawn());
  EXPECT_LT(objNormalZ(), 0);
}
