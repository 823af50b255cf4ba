// A PNG texture from the set drawn by the perspective view: the pixels of the bitmap file end
// up on the face.
#include <allegro.h>
#include <gtest/gtest.h>

#include "tests/TempDir.h"
#include "tests/editor/PerspectiveViewFixture.h"
#include "textures/PngFile.h"
#include "textures/TexManager.h"

namespace {

class PngTextureRender : public PerspectiveViewFixture {
 protected:
  void TearDown() override {
    textures.cleanup();
    PerspectiveViewFixture::TearDown();
  }
  TempDir dir;
  TexManager textures;
};

}  // namespace

// Left half red, right half blue, on a square facing the camera: the square's left side
// shows red and its right side blue.
TEST_F(PngTextureRender, APngTextureShowsItsPixelsOnTheFace) {
  BITMAP* picture = create_bitmap(16, 16);
  rectfill(picture, 0, 0, 7, 15, makecol(255, 0, 0));
  rectfill(picture, 8, 0, 15, 15, makecol(0, 0, 255));
  std::string bytes;
  ASSERT_TRUE(encodePng(picture, bytes));
  destroy_bitmap(picture);
  dir.write("halves.png", bytes);
  ASSERT_NE(nullptr, textures.newTexture(dir.file("halves.png")));

  int a = addVertex(-200, -200, 0), b = addVertex(-200, 200, 0);
  int c = addVertex(200, 200, 0), d = addVertex(200, -200, 0);
  Face3D* face = object.addFace(a, b, c, d);
  face->setTexture(0);
  const int coords[4][2] = {{0, 0}, {0, 16}, {16, 16}, {16, 0}};
  Face3D::vtx corner;
  for (int i = 0; i < 4; ++i) {
    face->getVertex(i, &corner);
    corner.tx = coords[i][0];
    corner.ty = coords[i][1];
    face->setVertex(i, &corner);
  }
  view.setTextureTable({textures.getTexture(0)->getBitmap()});
  view.fetchVertexData();
  view.clearWindow();
  view.renderView();
  EXPECT_EQ(makecol(255, 0, 0), getpixel(bitmap, 192 - 30, 192));
  EXPECT_EQ(makecol(0, 0, 255), getpixel(bitmap, 192 + 30, 192));
}
