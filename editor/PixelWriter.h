// Pixels written straight into a memory bitmap, exactly as Allegro's putpixel, hline, vline and
// line would write them: the views draw a mark or an edge for each of a hundred thousand
// vertices and faces, and Allegro's line() calls a function for every pixel.
//
// Only a memory bitmap of 15, 16, 24 or 32 bits, drawn on in the solid drawing mode with its
// clipping rectangle over the whole bitmap, is written directly; for any other the calls go to
// Allegro, so the picture is the same either way.
#pragma once

#include <cstdint>

struct BITMAP;

class PixelWriter {
 public:
  explicit PixelWriter(BITMAP* bitmap);

  BITMAP* bitmap() const { return target; }
  // Whether the pixel lies in the bitmap.
  bool contains(int x, int y) const {
    return static_cast<unsigned>(x) < width && static_cast<unsigned>(y) < height;
  }
  bool isDirect() const { return bytesPerPixel != 0; }

  // One pixel; nothing outside the bitmap.
  void pixel(int x, int y, int color) {
    if (!isDirect()) {
      allegroPixel(x, y, color);
    } else if (static_cast<unsigned>(x) < width && static_cast<unsigned>(y) < height) {
      write(x, y, color);
    }
  }
  // The views' 3-pixel plus: hline(x - 1, y, x + 1) then vline(x, y - 1, y + 1).
  void plus(int x, int y, int color) {
    if (isDirect() && static_cast<unsigned>(x - 1) < width - 2 &&
        static_cast<unsigned>(y - 1) < height - 2) {
      write(x - 1, y, color);
      write(x, y, color);
      write(x + 1, y, color);
      write(x, y - 1, color);
      write(x, y + 1, color);
    } else {
      clippedPlus(x, y, color);
    }
  }
  // Allegro's line() from (x1, y1) to (x2, y2), both ends included.
  void line(int x1, int y1, int x2, int y2, int color);

 private:
  // Only for a direct bitmap and a pixel inside it.
  void write(int x, int y, int color) {
    unsigned char* row = rows[y];
    switch (bytesPerPixel) {
      case 4:
        reinterpret_cast<uint32_t*>(row)[x] = static_cast<uint32_t>(color);
        break;
      case 2:
        reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(color);
        break;
      default:
        write24(row + 3 * x, color);
        break;
    }
  }
  static void write24(unsigned char* at, int color);
  template <int BYTES>
  void stepLine(int x1, int y1, int x2, int y2, int color);
  void allegroPixel(int x, int y, int color);
  void clippedPlus(int x, int y, int color);

  BITMAP* target;
  unsigned char** rows = nullptr;
  unsigned width = 0, height = 0;
  int bytesPerPixel = 0;  // 0: through Allegro
};
