// Direct pixel writing and Allegro's line stepping.
#include "editor/PixelWriter.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstdlib>

PixelWriter::PixelWriter(BITMAP* bitmap) : target(bitmap) {
  if (!bitmap) return;
  width = static_cast<unsigned>(bitmap->w);
  height = static_cast<unsigned>(bitmap->h);
  if (!is_memory_bitmap(bitmap) || _drawing_mode != DRAW_MODE_SOLID) return;
  // Fewer than 3 pixels on a side is left to Allegro because plus() tests against the unsigned
  // width - 2 and height - 2, which would wrap to a huge bound for a side of 1.
  if (bitmap->w < 3 || bitmap->h < 3) return;
  // A clipping rectangle smaller than the bitmap is left to Allegro.
  if (bitmap->clip &&
      (bitmap->cl != 0 || bitmap->ct != 0 || bitmap->cr != bitmap->w || bitmap->cb != bitmap->h)) {
    return;
  }
  switch (bitmap_color_depth(bitmap)) {
    case 15:
    case 16:
      bytesPerPixel = 2;
      break;
    case 24:
      bytesPerPixel = 3;
      break;
    case 32:
      bytesPerPixel = 4;
      break;
    default:
      return;
  }
  // Allegro's table of row pointers: write() and stepLine() find a pixel as rows[y] plus x pixels
  // of bytesPerPixel bytes.
  rows = bitmap->line;
}

void PixelWriter::write24(unsigned char* at, int color) {
  // Allegro's byte order for 24-bit pixels: the low byte first.
  at[0] = static_cast<unsigned char>(color);
  at[1] = static_cast<unsigned char>(color >> 8);
  at[2] = static_cast<unsigned char>(color >> 16);
}

void PixelWriter::allegroPixel(int x, int y, int color) { putpixel(target, x, y, color); }

// Allegro's hline and vline clip the plus themselves. The direct path sends each of the five
// pixels through pixel(), which drops any outside the bitmap, and writes the centre once.
void PixelWriter::clippedPlus(int x, int y, int color) {
  if (!isDirect()) {
    hline(target, x - 1, y, x + 1, color);
    vline(target, x, y - 1, y + 1, color);
    return;
  }
  for (int dx = -1; dx <= 1; ++dx) pixel(x + dx, y, color);
  pixel(x, y - 1, color);
  pixel(x, y + 1, color);
}

void PixelWriter::line(int x1, int y1, int x2, int y2, int color) {
  // A negative coordinate cast to unsigned becomes a huge value, so one comparison rejects both
  // sides: x1 = -1 becomes 4294967295, which is never below width.
  const bool inside = static_cast<unsigned>(x1) < width && static_cast<unsigned>(y1) < height &&
                      static_cast<unsigned>(x2) < width && static_cast<unsigned>(y2) < height;
  // Any end outside the bitmap goes to Allegro, which clips. With both ends inside, every stepped
  // pixel lies between them and so inside too.
  if (!isDirect() || !inside) {
    ::line(target, x1, y1, x2, y2, color);
    return;
  }
  // A direct writer has only 2, 3 or 4 here, so default is the 24-bit case.
  switch (bytesPerPixel) {
    case 4:
      stepLine<4>(x1, y1, x2, y2, color);
      break;
    case 2:
      stepLine<2>(x1, y1, x2, y2, color);
      break;
    default:
      stepLine<3>(x1, y1, x2, y2, color);
      break;
  }
}

namespace {

template <int BYTES>
inline void put(unsigned char* row, int x, int color) {
  if (BYTES == 4) {
    reinterpret_cast<uint32_t*>(row)[x] = static_cast<uint32_t>(color);
  } else if (BYTES == 2) {
    reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(color);
  } else {
    unsigned char* at = row + 3 * x;
    at[0] = static_cast<unsigned char>(color);
    at[1] = static_cast<unsigned char>(color >> 8);
    at[2] = static_cast<unsigned char>(color >> 16);
  }
}

}  // namespace

// Allegro's stepping: along the longer axis (x when both are equal) one pixel at a time from
// the first end, a step across whenever the error term is not negative.
template <int BYTES>
void PixelWriter::stepLine(int x1, int y1, int x2, int y2, int color) {
  // Example (0,0) to (4,2): lengthX 4, lengthY 2, error 0. The loop puts (0,0), (1,1), (2,1),
  // (3,2), (4,2), with error going -4, 0, -4, 0.
  const int dx = x2 - x1, dy = y2 - y1;
  const int stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -1 : 1;
  const int lengthX = dx < 0 ? -dx : dx, lengthY = dy < 0 ? -dy : dy;
  int x = x1, y = y1;
  if (lengthX >= lengthY) {
    int error = 2 * lengthY - lengthX;
    // The loop runs length + 1 times, so both ends are drawn and a line of zero length is one
    // pixel.
    for (int i = 0; i <= lengthX; ++i, x += stepX) {
      put<BYTES>(rows[y], x, color);
      if (error >= 0) {
        y += stepY;
        error += 2 * lengthY - 2 * lengthX;
      } else {
        error += 2 * lengthY;
      }
    }
  } else {
    int error = 2 * lengthX - lengthY;
    for (int i = 0; i <= lengthY; ++i, y += stepY) {
      put<BYTES>(rows[y], x, color);
      if (error >= 0) {
        x += stepX;
        error += 2 * lengthX - 2 * lengthY;
      } else {
        error += 2 * lengthX;
      }
    }
  }
}
