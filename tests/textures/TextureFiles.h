// Texture bitmaps made at test time with Allegro, so the tests need no binary fixtures.
#pragma once

#include <allegro.h>

#include <string>

// Writes a width x height bitmap filled with one colour; the format follows the extension.
// True when the file was written.
inline bool writeTextureFile(const std::string& path, int width, int height, int red = 200,
                             int green = 100, int blue = 50) {
  BITMAP* bitmap = create_bitmap(width, height);
  if (!bitmap) return false;
  clear_to_color(bitmap, makecol(red, green, blue));
  bool written = save_bitmap(path.c_str(), bitmap, nullptr) == 0;
  destroy_bitmap(bitmap);
  return written;
}
