// OBJ files and the texture set: bitmaps copied beside an exported object, and the textures
// an imported object brings into the set.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "interchange/ObjTextureLink.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"
#include "tests/textures/TextureFiles.h"
#include "textures/TexManager.h"

namespace {

std::string pob(const Object3D& object) {
  std::ostringstream out;
  object.save(out);
  return out.str();
}

// Three textures: two bitmaps both called wood.bmp from different directories, and one no
// face uses.
class ObjTextureLinkTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"a", "b", "out"})
      std::filesystem::create_directory(dir.file(folder));
    ASSERT_TRUE(writeTextureFile(dir.file("a/wood.bmp"), 16, 16, 255, 0, 0));
    ASSERT_TRUE(writeTextureFile(dir.file("b/wood.bmp"), 32, 8, 0, 255, 0));
    ASSERT_TRUE(writeTextureFile(dir.file("a/unused.bmp"), 4, 4));
    for (const char* path : {"a/wood.bmp", "b/wood.bmp", "a/unused.bmp"}) {
      ASSERT_NE(nullptr, textures.newTexture(dir.file(path)));
    }
    for (int i = 0; i < 4; ++i) {
      Vertex3D vertex(i * 10.0f, i % 2 ? 5.0f : 0.0f, 0);
      object.addVertex(&vertex);
    }
    Face3D* first = object.addFace(0, 1, 2);
    first->setTexture(0);
    Face3D* second = object.addFace(1, 2, 3);
    second->setTexture(1);
    Face3D::vtx corner;
    for (int i = 0; i < 3; ++i) {
      Face3D::buildVtx(&corner, 1 + i, 8 * i, 2 * i);
      second->setVertex(i, &corner);
    }
    object.addFace(0, 2, 3)->setColor(Color(9, 9, 9));
  }
  void TearDown() override { textures.cleanup(); }

  TempDir dir;
  TexManager textures;
  Object3D object;
};

}  // namespace

TEST_F(ObjTextureLinkTest, ExportCopiesTheUsedBitmapsUnderNamesOfTheirOwn) {
  std::string error;
  ASSERT_EQ(ObjTextureLink::EXPORT_OK,
            ObjTextureLink::exportObject(object, textures, dir.file("out/thing.obj"), error))
      << error;
  for (const char* name : {"thing.obj", "thing.mtl", "wood.bmp", "wood_2.bmp"}) {
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("out/") + name))) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("out/unused.bmp")));
  EXPECT_EQ(dir.read("b/wood.bmp"), dir.read("out/wood_2.bmp"));
  const std::string mtl = dir.read("out/thing.mtl");
  EXPECT_NE(std::string::npos, mtl.find("map_Kd wood.bmp\r\n"));
  EXPECT_NE(std::string::npos, mtl.find("map_Kd wood_2.bmp\r\n"));

  // Exporting again over the same files, with a bitmap that sits there already, works too.
  ASSERT_EQ(ObjTextureLink::EXPORT_OK,
            ObjTextureLink::exportObject(object, textures, dir.file("a/wood.obj"), error));
}

TEST_F(ObjTextureLinkTest, ImportLoadsTheBitmapsOrReusesTheSetsOwn) {
  std::string error;
  ASSERT_EQ(ObjTextureLink::EXPORT_OK,
            ObjTextureLink::exportObject(object, textures, dir.file("out/thing.obj"), error));

  // Into an empty set: both bitmaps are loaded, in the order the faces use them.
  TexManager fresh;
  Object3D loaded;
  ASSERT_TRUE(ObjTextureLink::importObject(dir.file("out/thing.obj"), fresh, loaded, error))
      << error;
  ASSERT_EQ(2, fresh.getTextureCount());
  EXPECT_EQ(dir.file("out/wood.bmp"), fresh.getTextureName(0));
  EXPECT_EQ(32, fresh.getTexture(1)->getWidth());
  EXPECT_EQ(pob(object), pob(loaded));
  fresh.cleanup();

  // Into the original set: wood.bmp is the set's own texture 0, wood_2.bmp a new one.
  ASSERT_TRUE(ObjTextureLink::importObject(dir.file("out/thing.obj"), textures, loaded, error));
  EXPECT_EQ(4, textures.getTextureCount());
  EXPECT_EQ(0, loaded.getFace(0)->getTexture());
  EXPECT_EQ(3, loaded.getFace(1)->getTexture());
}

TEST_F(ObjTextureLinkTest, FailedImportLeavesTheSetAndTheObjectAsTheyWere) {
  std::string error;
  ASSERT_EQ(ObjTextureLink::EXPORT_OK,
            ObjTextureLink::exportObject(object, textures, dir.file("out/thing.obj"), error));
  // The first bitmap loads; the second is refused for its size, after the first was added.
  ASSERT_TRUE(writeTextureFile(dir.file("out/wood_2.bmp"), 100, 64));
  TexManager fresh;
  ASSERT_NE(nullptr, fresh.newTexture(dir.file("a/unused.bmp")));
  Object3D loaded;
  EXPECT_FALSE(ObjTextureLink::importObject(dir.file("out/thing.obj"), fresh, loaded, error));
  EXPECT_EQ(
      "thing.mtl line 8: texture 'wood_2.bmp': its width or height is not a power of two from "
      "4 to 256",
      error);
  EXPECT_EQ(1, fresh.getTextureCount());
  EXPECT_EQ(0, loaded.getVertexCount());
  fresh.cleanup();
}

TEST_F(ObjTextureLinkTest, ExportSaysWhichBitmapCouldNotBeCopied) {
  std::filesystem::remove(dir.file("b/wood.bmp"));
  std::string error;
  EXPECT_EQ(ObjTextureLink::EXPORT_TEXTURE_NOT_COPIED,
            ObjTextureLink::exportObject(object, textures, dir.file("out/thing.obj"), error));
  EXPECT_EQ("the texture wood_2.bmp could not be copied beside thing.obj", error);
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/thing.obj")));
  EXPECT_EQ(ObjTextureLink::EXPORT_NOT_WRITTEN,
            ObjTextureLink::exportObject(object, textures, dir.file("none/thing.obj"), error));
  EXPECT_EQ("thing.obj could not be written", error);
}
