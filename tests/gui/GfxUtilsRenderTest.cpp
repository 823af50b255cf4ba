// The texture overlay: src tiled from dst's corner, mixed in by percent.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GfxUtils.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Every pixel a different colour, so a wrong tile offset shows.
BITMAP* numberedTile(int w, int h) {
  BITMAP* tile = create_bitmap(w, h);
  for (int y = 0; y < h; ++y) {
    // Channels x*10 and y*10 stay distinct up to 26 columns and rows, which is enough for the 16,
    // 3 and 7 pixel tiles used here.
    for (int x = 0; x < w; ++x) putpixel(tile, x, y, makecol(x * 10, y * 10, 100));
  }
  return tile;
}

BITMAP* filled(int w, int h, const Color& color) {
  BITMAP* bitmap = create_bitmap(w, h);
  clear_to_color(bitmap, color.getAllegroColor());
  return bitmap;
}

}  // namespace

TEST(TransparentBlit, FullStrengthTilesSourceFromTheTopLeftCorner) {
  BITMAP* src = numberedTile(16, 16);
  BITMAP* dst = filled(40, 20, Color(1, 2, 3));
  GfxUtils::transparentBlit(src, dst, 100);
  // Column 35 and row 18 fold back to 35 % 16 = 3 and 18 % 16 = 2 of the 16 x 16 source.
  EXPECT_EQ(pixelColor(src, 3, 2), pixelColor(dst, 35, 18));
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(pixelColor(src, x % 16, y % 16), pixelColor(dst, x, y)) << x << "," << y;
    }
  }
  destroy_bitmap(src);
  destroy_bitmap(dst);
}

TEST(TransparentBlit, ZeroStrengthLeavesDestinationUnchanged) {
  BITMAP* src = numberedTile(3, 5);
  BITMAP* dst = numberedTile(7, 7);
  // numberedTile is deterministic, so an identical bitmap serves as the untouched reference.
  BITMAP* before = numberedTile(7, 7);
  GfxUtils::transparentBlit(src, dst, 0);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 7; ++x) ASSERT_EQ(pixelColor(before, x, y), pixelColor(dst, x, y));
  }
  destroy_bitmap(src);
  destroy_bitmap(dst);
  destroy_bitmap(before);
}

TEST(TransparentBlit, PartialStrengthAddsTruncatedShares) {
  // Both bitmaps are one flat colour, so any pixel shows the mix. (3, 3) also lies outside the 2 x
  // 2 source, so the source must be tiled to reach it.
  BITMAP* src = filled(2, 2, Color(100, 50, 255));
  BITMAP* dst = filled(4, 4, Color(200, 101, 0));
  GfxUtils::transparentBlit(src, dst, 50);
  // 200/2 + 100/2, 101/2 + 50/2 (50 + 25), 0 + 255/2 (127).
  EXPECT_EQ(Color(150, 75, 127), pixelColor(dst, 3, 3));
  destroy_bitmap(src);
  destroy_bitmap(dst);
}

TEST(TransparentBlit, MissingBitmapChangesNothing) {
  BITMAP* dst = filled(4, 4, Color(9, 8, 7));
  // A null source and a null destination are each tried in turn; dst, used as the other side, must
  // keep its colour through both calls.
  GfxUtils::transparentBlit(nullptr, dst, 100);
  GfxUtils::transparentBlit(dst, nullptr, 100);
  EXPECT_EQ(Color(9, 8, 7), pixelColor(dst, 2, 2));
  destroy_bitmap(dst);
}
