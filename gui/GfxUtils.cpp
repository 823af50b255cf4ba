// Texture overlay by per-pixel mixing.
#include "gui/GfxUtils.h"

#include <allegro.h>

#include "model/Color.h"

namespace GfxUtils {

namespace {

Color colorOf(int pixel) { return Color(getr(pixel), getg(pixel), getb(pixel)); }

}  // namespace

void transparentBlit(BITMAP* src, BITMAP* dst, int trans) {
  // An empty dst needs no check, because its loops do not run.
  if (!src || !dst || src->w <= 0 || src->h <= 0) return;
  for (int y = 0; y < dst->h; ++y) {
    // The tile row repeats every src->h lines, and x % src->w repeats it across: a 16-pixel-wide
    // tile gives dst column 35 its column 3.
    int srcY = y % src->h;
    for (int x = 0; x < dst->w; ++x) {
      Color under = colorOf(getpixel(dst, x, y));
      Color over = colorOf(getpixel(src, x % src->w, srcY));
      under.scale(100 - trans);
      over.scale(trans);
      putpixel(dst, x, y, (under + over).getAllegroColor());
    }
  }
}

}  // namespace GfxUtils
