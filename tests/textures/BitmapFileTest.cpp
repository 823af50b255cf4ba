// Bitmap files go to and from Allegro as bytes: any name works, the header check decides what
// is decoded, and only the formats the program knows are read or written.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/TempDir.h"
#include "tests/textures/TextureFiles.h"
#include "textures/BitmapFile.h"

namespace {

struct BitmapDeleter {
  void operator()(BITMAP* bitmap) const { destroy_bitmap(bitmap); }
};
using BitmapPtr = std::unique_ptr<BITMAP, BitmapDeleter>;

}  // namespace

TEST(BitmapFile, SavesAndLoadsUnderAnyNameThroughMemory) {
  TempDir dir;
  BitmapPtr original(create_bitmap(8, 4));
  clear_to_color(original.get(), makecol(10, 20, 30));
  putpixel(original.get(), 7, 3, makecol(200, 100, 0));
  for (const char* name : {"plain.bmp", "a#b.bmp", "#.BMP"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(saveBitmapFile(dir.file(name), original.get()));
    EXPECT_EQ("BM", dir.read(name).substr(0, 2));
    BitmapFileResult result;
    BitmapPtr loaded(loadBitmapFile(dir.file(name), true, &result));
    EXPECT_EQ(BitmapFileResult::LOADED, result);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(makecol(10, 20, 30), getpixel(loaded.get(), 0, 0));
    EXPECT_EQ(makecol(200, 100, 0), getpixel(loaded.get(), 7, 3));
  }
  // Nothing but the three files: no temporary is left, no name was split at the '#'.
  EXPECT_EQ(3u, dir.entries().size());
}

TEST(BitmapFile, TextureSizesAreAskedOnlyForTextures) {
  TempDir dir;
  ASSERT_TRUE(writeTextureFile(dir.file("panel.bmp"), 100, 64));
  BitmapFileResult result;
  EXPECT_EQ(nullptr, loadBitmapFile(dir.file("panel.bmp"), true, &result));
  EXPECT_EQ(BitmapFileResult::BAD_SIZE, result);
  BitmapPtr panel(loadBitmapFile(dir.file("panel.bmp"), false, &result));
  EXPECT_EQ(BitmapFileResult::LOADED, result);
  ASSERT_NE(nullptr, panel);
  EXPECT_EQ(100, panel->w);
}

TEST(BitmapFile, OtherFormatsAreNeitherReadNorWritten) {
  TempDir dir;
  BitmapPtr bitmap(create_bitmap(4, 4));
  clear_to_color(bitmap.get(), 0);
  EXPECT_FALSE(saveBitmapFile(dir.file("a.pcx"), bitmap.get()));
  EXPECT_FALSE(saveBitmapFile(dir.file("a.bmp"), nullptr));
  EXPECT_TRUE(dir.entries().empty());
  ASSERT_TRUE(writeTextureFile(dir.file("a.pcx"), 4, 4));
  BitmapFileResult result;
  EXPECT_EQ(nullptr, loadBitmapFile(dir.file("a.pcx"), false, &result));
  EXPECT_EQ(BitmapFileResult::UNREADABLE, result);
}
