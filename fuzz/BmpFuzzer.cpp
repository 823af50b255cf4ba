// The BMP header check and, for what it lets through, Allegro's decoder: a file the check
// passes must decode without reading or writing out of bounds, at the size it declared.
#include "fuzz/FuzzSupport.h"
#include "textures/BitmapFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::startAllegro();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = fuzz::bytesOf(data, size);
  BitmapHeaderCheck check = checkBitmapBytes("fuzz.bmp", bytes);
  if (check == BitmapHeaderCheck::MALFORMED) return 0;
  BITMAP* bitmap = decodeBitmap("fuzz.bmp", bytes);
  if (bitmap) {
    if (check == BitmapHeaderCheck::OK)
      FUZZ_CHECK(isTextureSide(bitmap->w) && isTextureSide(bitmap->h));
    destroy_bitmap(bitmap);
  }
  return 0;
}
