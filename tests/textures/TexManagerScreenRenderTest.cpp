// The texture manager screen's pictures: thumbnails squeezed into their 64 x 64 cells with the
// selection frame, and the selected texture unscaled in the real-size view.
#include <allegro.h>
#include <gtest/gtest.h>

#include "tests/TempDir.h"
#include "tests/gui/GuiTestSupport.h"
#include "textures/TexManager.h"
#include "textures/TexManagerScreen.h"

namespace {

const Color TOP(220, 30, 30);
const Color BOTTOM(30, 30, 220);
const Color PANEL(64, 64, 64);
const Color FRAME(200, 200, 200);

// A 16 x 256 texture: its upper half TOP, its lower half BOTTOM.
std::string tallTexture(const TempDir& dir) {
  BITMAP* bitmap = create_bitmap(16, 256);
  rectfill(bitmap, 0, 0, 15, 127, TOP.allC());
  rectfill(bitmap, 0, 128, 15, 255, BOTTOM.allC());
  std::string path = dir.file("tall.bmp");
  save_bitmap(path.c_str(), bitmap, nullptr);
  destroy_bitmap(bitmap);
  return path;
}

}  // namespace

TEST(TexManagerScreenRender, ATallTextureIsSqueezedInItsThumbnailAndUnscaledInTheRealSizeView) {
  TempDir dir;
  ScopedScreen screenBitmap(1024, 768);
  TexManager manager;
  ASSERT_EQ(0, manager.init());
  std::string path = tallTexture(dir);
  manager.newTexture(path);
  manager.newTexture(path);
  TexManagerScreen& screenOfManager = manager.getScreen();
  screenOfManager.prepare(1);
  BITMAP* thumbnails = screenOfManager.getThumbnails();

  // Cell 0 at (3, 3): 64 x 64, the upper half of the texture in its upper half.
  EXPECT_EQ(TOP, pixelColor(thumbnails, 3, 3));
  EXPECT_EQ(TOP, pixelColor(thumbnails, 66, 30));
  EXPECT_EQ(BOTTOM, pixelColor(thumbnails, 66, 66));
  EXPECT_EQ(Color(70, 70, 70), pixelColor(thumbnails, 67, 30));
  // Only the selected cell (1, at x 83) is framed, from 2 above-left to 66 below-right.
  EXPECT_EQ(FRAME, pixelColor(thumbnails, 81, 30));
  EXPECT_EQ(FRAME, pixelColor(thumbnails, 149, 30));
  EXPECT_EQ(FRAME, pixelColor(thumbnails, 100, 69));
  EXPECT_NE(FRAME, pixelColor(thumbnails, 1, 30));

  screenOfManager.redrawManager();
  BITMAP* shown = screenBitmap.get();
  EXPECT_EQ(TOP, pixelColor(shown, 64, 84)) << "thumbnails copied to (61, 81)";
  EXPECT_EQ(TOP, pixelColor(shown, 670 + 15, 110));
  EXPECT_EQ(BOTTOM, pixelColor(shown, 670, 110 + 255));
  EXPECT_EQ(PANEL, pixelColor(shown, 670 + 16, 110)) << "16 pixels wide, not stretched";
  EXPECT_EQ(Color(200, 200, 0), pixelColor(shown, 650, 200));

  // Without a selection the real-size view stays empty.
  manager.setSelected(-1);
  screenOfManager.redrawManager();
  EXPECT_EQ(PANEL, pixelColor(shown, 670, 110));
  manager.cleanup();
}
