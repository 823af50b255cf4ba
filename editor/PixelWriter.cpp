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
  rows = bitmap->line;
}

void PixelWriter::write24(unsigned char* at, int color) {
  // Allegro's byte order for 24-bit pixels: the low byte first.
  at[0] = static_cast<unsigned char>(color);
  at[1] = static_cast<unsigned char>(color >> 8);
  at[2] = static_cast<unsigned char>(color >> 16);
}

void PixelWriter::allegroPixel(int x, int y, int color) { putpixel(target, x, y, color); }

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
  const bool inside = static_cast<unsigned>(x1) < width && static_cast<unsigned>(y1) < height &&
                      static_cast<unsigned>(x2) < width && static_cast<unsigned>(y2) < height;
  if (!isDirect() || !inside) {
    ::line(target, x1, y1, x2, y2, color);
    return;
  }
  // Allegro's stepping: along the longer axis (x when both are equal) one pixel at a time from
  // the first end, a step across whenever the error term is not negative.
  const int dx = x2 - x1, dy = y2 - y1;
  const int across = std::abs(dx) >= std::abs(dy) ? std::abs(dy) : std::abs(dx);
  const int along = std::abs(dx) >= std::abs(dy) ? std::abs(dx) : std::abs(dy);
  const int stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -1 : 1;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  int error = 2 * across - along;
  int x = x1, y = y1;
  for (int i = 0; i <= along; ++i) {
    write(x, y, color);
    if (error >= 0) {
      if (xMajor) {
        y += stepY;
      } else {
        x += stepX;
      }
      error += 2 * across - 2 * along;
    } else {
      error += 2 * across;
    }
    if (xMajor) {
      x += stepX;
    } else {
      y += stepY;
    }
  }
}
