// Pixels written directly are the pixels Allegro writes: every line of up to 40 pixels each
// way and long random ones, pluses on and beyond every edge, in every colour depth the
// program runs in, and bitmaps the writer leaves to Allegro.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "editor/PixelWriter.h"

namespace {

// Draws the same thing twice, once through Allegro and once through the writer, on bitmaps of
// one colour depth; true when every byte of the two pictures is the same.
class Twins {
 public:
  Twins(int depth, int w, int h)
      : allegro(create_bitmap_ex(depth, w, h)), ours(create_bitmap_ex(depth, w, h)) {}
  ~Twins() {
    destroy_bitmap(allegro);
    destroy_bitmap(ours);
  }
  bool same(const std::function<void(BITMAP*)>& byAllegro,
            const std::function<void(PixelWriter&)>& byWriter) {
    clear_to_color(allegro, 0);
    clear_to_color(ours, 0);
    byAllegro(allegro);
    PixelWriter writer(ours);
    byWriter(writer);
    const int rowBytes = allegro->w * ((bitmap_color_depth(allegro) + 7) / 8);
    for (int y = 0; y < allegro->h; ++y) {
      if (std::memcmp(allegro->line[y], ours->line[y], rowBytes) != 0) return false;
    }
    return true;
  }
  BITMAP* allegro;
  BITMAP* ours;
};

int whiteIn(int depth) { return makecol_depth(depth, 255, 200, 100); }

}  // namespace

TEST(PixelWriter, WritesDirectlyOnlyWhereItCanBeExact) {
  BITMAP* bitmap = create_bitmap_ex(32, 20, 20);
  EXPECT_TRUE(PixelWriter(bitmap).isDirect());
  BITMAP* sub = create_sub_bitmap(bitmap, 2, 2, 10, 10);
  set_clip_rect(bitmap, 1, 1, 10, 10);
  EXPECT_FALSE(PixelWriter(bitmap).isDirect());
  set_clip_rect(bitmap, 0, 0, 19, 19);
  drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
  EXPECT_FALSE(PixelWriter(bitmap).isDirect());
  solid_mode();
  EXPECT_TRUE(PixelWriter(bitmap).isDirect());
  BITMAP* paletted = create_bitmap_ex(8, 20, 20);
  EXPECT_FALSE(PixelWriter(paletted).isDirect());
  destroy_bitmap(paletted);
  destroy_bitmap(sub);
  destroy_bitmap(bitmap);
}

TEST(PixelWriter, EveryShortLineIsAllegrosLine) {
  for (int depth : {32, 24, 16, 15}) {
    SCOPED_TRACE(depth);
    Twins twins(depth, 100, 100);
    const int color = whiteIn(depth);
    for (int dx = -40; dx <= 40; ++dx) {
      for (int dy = -40; dy <= 40; ++dy) {
        const int x1 = 50 + dy % 7, y1 = 50 - dx % 5;
        ASSERT_TRUE(twins.same([&](BITMAP* b) { line(b, x1, y1, x1 + dx, y1 + dy, color); },
                               [&](PixelWriter& w) { w.line(x1, y1, x1 + dx, y1 + dy, color); }))
            << dx << ", " << dy;
      }
    }
  }
}

TEST(PixelWriter, LongLinesAndLinesLeavingTheBitmapAreAllegros) {
  Twins twins(32, 384, 384);
  const int color = whiteIn(32);
  uint32_t state = 7;
  auto next = [&state](int range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % range);
  };
  for (int i = 0; i < 300; ++i) {
    // Ends mostly inside; one in five reaches outside, which Allegro itself clips.
    const int spread = i % 5 == 0 ? 600 : 384;
    const int offset = i % 5 == 0 ? -108 : 0;
    const int x1 = next(spread) + offset, y1 = next(spread) + offset;
    const int x2 = next(spread) + offset, y2 = next(spread) + offset;
    ASSERT_TRUE(twins.same([&](BITMAP* b) { line(b, x1, y1, x2, y2, color); },
                           [&](PixelWriter& w) { w.line(x1, y1, x2, y2, color); }))
        << x1 << ", " << y1 << " - " << x2 << ", " << y2;
  }
}

TEST(PixelWriter, PlusesAndPixelsOnAndBeyondTheEdgesAreAllegros) {
  for (int depth : {32, 24, 16}) {
    SCOPED_TRACE(depth);
    Twins twins(depth, 12, 9);
    const int color = whiteIn(depth);
    EXPECT_TRUE(twins.same(
        [&](BITMAP* b) {
          for (int y = -2; y <= 10; ++y) {
            for (int x = -2; x <= 13; x += 3) {
              hline(b, x - 1, y, x + 1, color);
              vline(b, x, y - 1, y + 1, color);
            }
          }
          putpixel(b, 3, 3, 0);
          putpixel(b, -1, 4, color);
          putpixel(b, 12, 4, color);
        },
        [&](PixelWriter& w) {
          for (int y = -2; y <= 10; ++y) {
            for (int x = -2; x <= 13; x += 3) w.plus(x, y, color);
          }
          w.pixel(3, 3, 0);
          w.pixel(-1, 4, color);
          w.pixel(12, 4, color);
        }));
  }
}

// In the XOR drawing mode a plus's centre is drawn twice and so cleared, as Allegro does.
TEST(PixelWriter, BitmapsLeftToAllegroGetAllegrosPicture) {
  Twins twins(32, 40, 40);
  const int color = whiteIn(32);
  drawing_mode(DRAW_MODE_XOR, nullptr, 0, 0);
  EXPECT_TRUE(twins.same(
      [&](BITMAP* b) {
        hline(b, 9, 10, 11, color);
        vline(b, 10, 9, 11, color);
        line(b, 0, 0, 39, 17, color);
      },
      [&](PixelWriter& w) {
        w.plus(10, 10, color);
        w.line(0, 0, 39, 17, color);
      }));
  solid_mode();
  EXPECT_EQ(0, getpixel(twins.ours, 10, 10));
}
