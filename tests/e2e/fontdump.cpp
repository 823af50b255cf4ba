// Prints Allegro's default 8 x 8 font for the printable ASCII characters, one line each:
// the character code and eight rows as hex bytes (bit 7 is the leftmost pixel). The
// end-to-end harness reads texts off the screen with it.
#include <allegro.h>

#include <cerrno>
#include <cstdio>

int main() {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  BITMAP* cell = create_bitmap(8, 8);
  for (int c = 32; c < 127; ++c) {
    clear_to_color(cell, 0);
    char text[2] = {static_cast<char>(c), 0};
    textout_ex(cell, font, text, 0, 0, makecol(255, 255, 255), -1);
    std::printf("%d", c);
    for (int y = 0; y < 8; ++y) {
      int row = 0;
      for (int x = 0; x < 8; ++x) {
        if (getpixel(cell, x, y) != 0) row |= 0x80 >> x;
      }
      std::printf(" %02x", row);
    }
    std::printf("\n");
  }
  destroy_bitmap(cell);
  return 0;
}
END_OF_MAIN()
