// Loading one texture: the size rule, the result codes, and files that must never reach
// Allegro's loader.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/TempDir.h"
#include "tests/textures/TextureFiles.h"
#include "textures/EdTexture.h"
#include "textures/PngFile.h"
#include "textures/TgaFile.h"

namespace {

// The state every failed load must leave: an empty filename, no bitmap, and -1 for both sides.
void expectEmpty(const EdTexture& texture) {
  EXPECT_EQ("", texture.getFilename());
  EXPECT_EQ(nullptr, texture.getBitmap());
  EXPECT_EQ(-1, texture.getWidth());
  EXPECT_EQ(-1, texture.getHeight());
}

}  // namespace

TEST(EdTexture, AcceptsPowersOfTwoFromFourTo256PerSide) {
  TempDir dir;
  // Only powers of two from 4 to 256 pass, on each side on its own. 256 x 4 passes, but 3 x 4
  // fails on its width, 2 x 2 is below 4, and 256 x 512 fails on its height.
  const struct {
    int width, height, result;
  } cases[] = {
      {4, 4, 0},     {256, 4, 0},   {4, 256, 0}, {256, 256, 0}, {16, 128, 0},
      {512, 512, 2}, {100, 64, 2},  {2, 2, 2},   {3, 4, 2},     {256, 512, 2},
      {64, 1, 2},    {1024, 16, 2}, {8, 24, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // The same path is rewritten for every case, so each load reads the file written just before
    // it.
    std::string path = dir.file("tex.bmp");
    ASSERT_TRUE(writeTextureFile(path, c.width, c.height));
    EdTexture texture;
    EXPECT_EQ(c.result, texture.load(path));
    if (c.result == 0) {
      EXPECT_EQ(path, texture.getFilename());
      ASSERT_NE(nullptr, texture.getBitmap());
      EXPECT_EQ(c.width, texture.getWidth());
      EXPECT_EQ(c.height, texture.getHeight());
    } else {
      // A size refusal clears the texture as fully as an unreadable file does.
      expectEmpty(texture);
    }
  }
}

TEST(EdTexture, KeepsThePathAsGivenAndTranslatesItOnlyToRead) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("tex"));
  ASSERT_TRUE(writeTextureFile(dir.file("tex/brick wall.bmp"), 8, 16, 10, 20, 30));
  // Backslash separators, as in a Windows path, still find the file under the temp directory.
  std::string windowsPath = dir.path() + "\\tex\\brick wall.bmp";
  EdTexture texture;
  ASSERT_EQ(0, texture.load(windowsPath));
  // The stored name is the string as passed, not the translated path that was opened.
  EXPECT_EQ(windowsPath, texture.getFilename());
  // The pixel checked is the bottom-right one of the 8 x 16 image, and it must carry the colour
  // passed to writeTextureFile.
  EXPECT_EQ(makecol(10, 20, 30), getpixel(texture.getBitmap(), 7, 15));

  // A drive root stands for the home directory.
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // The last argument of 1 overwrites HOME, so the drive root below resolves under the temp
  // directory.
  setenv("HOME", dir.path().c_str(), 1);
  EXPECT_EQ(0, texture.load("C:\\tex\\brick wall.bmp"));
  // HOME is put back before the remaining checks run, so later tests see the value it had before.
  setenv("HOME", home.c_str(), 1);
  EXPECT_EQ("C:\\tex\\brick wall.bmp", texture.getFilename());
}

TEST(EdTexture, UnreadableFilesAreResultOneAndLeaveTheTextureEmpty) {
  TempDir dir;
  ASSERT_TRUE(writeTextureFile(dir.file("good.bmp"), 8, 8));
  dir.write("text.bmp", "OBJECT_EDITOR_TEXTURE_SET_v1.0\n");
  dir.write("empty.bmp", "");
  std::filesystem::create_directory(dir.file("folder.bmp"));
  // A missing path, a text file, a zero-byte file and a directory all carry an image extension.
  for (const char* name : {"missing.bmp", "text.bmp", "empty.bmp", "folder.bmp"}) {
    SCOPED_TRACE(name);
    EdTexture texture;
    // A good texture is loaded first so that the failed load is seen to drop it and not leave it
    // in place.
    ASSERT_EQ(0, texture.load(dir.file("good.bmp")));
    EXPECT_EQ(1, texture.load(dir.file(name)));  // a failed load also drops the old bitmap
    expectEmpty(texture);
  }
}

TEST(EdTexture, OtherFormatsAreRefusedBeforeLoading) {
  TempDir dir;
  // Valid files Allegro could read: refused by name, so their readers never see user data.
  for (const char* name : {"brick.pcx"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(writeTextureFile(dir.file(name), 8, 8));
    EdTexture texture;
    EXPECT_EQ(EdTexture::LOAD_UNREADABLE, texture.load(dir.file(name)));
    expectEmpty(texture);
  }
  // A genuine BMP copied under a .lbm name is still refused, so the decision rests on the
  // extension and not on the bytes.
  ASSERT_TRUE(writeTextureFile(dir.file("brick.bmp"), 8, 8));
  std::filesystem::copy_file(dir.file("brick.bmp"), dir.file("brick.lbm"));
  EdTexture texture;
  EXPECT_EQ(EdTexture::LOAD_UNREADABLE, texture.load(dir.file("brick.lbm")));
}

TEST(EdTexture, EveryCollectedMalformedBitmapIsResultOne) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QM_TEST_DATA "/malformed")) {
    const std::string extension = entry.path().extension().string();
    // Other files in the directory are skipped rather than treated as cases.
    if (extension != ".bmp" && extension != ".png" && extension != ".tga") continue;
    SCOPED_TRACE(entry.path().string());
    EdTexture texture;
    EXPECT_EQ(1, texture.load(entry.path().string()));
    expectEmpty(texture);
    ++count;
  }
  // Without this check, a missing or empty data directory would pass with no case run.
  EXPECT_GT(count, 0);
}

// PNG and TGA go through the same rules as BMP: the size rule, and the pixels as stored.
TEST(EdTexture, LoadsPngAndTgaTexturesWithTheSizeRule) {
  TempDir dir;
  // The ".TGA" name checks that the extension is matched in any case. Width 100 breaks the size
  // rule, while 32 x 16 passes it.
  const struct {
    const char* name;
    bool (*encode)(BITMAP*, std::string&);
  } formats[] = {{"wall.png", encodePng}, {"wall.TGA", encodeTga}};
  for (const auto& format : formats) {
    SCOPED_TRACE(format.name);
    for (int width : {32, 100}) {
      BITMAP* bitmap = create_bitmap(width, 16);
      clear_to_color(bitmap, makecol(10, 200, 30));
      putpixel(bitmap, 3, 2, makecol(250, 0, 5));
      std::string bytes;
      ASSERT_TRUE(format.encode(bitmap, bytes));
      destroy_bitmap(bitmap);
      dir.write(format.name, bytes);
      EdTexture texture;
      if (width == 100) {
        EXPECT_EQ(EdTexture::LOAD_BAD_SIZE, texture.load(dir.file(format.name)));
        continue;
      }
      ASSERT_EQ(EdTexture::LOAD_OK, texture.load(dir.file(format.name)));
      EXPECT_EQ(32, texture.getWidth());
      EXPECT_EQ(makecol(250, 0, 5), getpixel(texture.getBitmap(), 3, 2));
      // (31, 15) is the far corner of the 32 x 16 image, so the fill has to reach the last row and
      // column.
      EXPECT_EQ(makecol(10, 200, 30), getpixel(texture.getBitmap(), 31, 15));
    }
  }
}
