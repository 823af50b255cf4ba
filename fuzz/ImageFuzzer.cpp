// A bitmap format's header check and, for what it lets through, the decoder behind it: a file
// the check passes must decode without reading or writing out of bounds, at a texture's size
// when the check said so. Built once per format; FUZZ_IMAGE_NAME gives the extension.
#include "fuzz/FuzzSupport.h"
#include "textures/BitmapFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::startAllegro();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = fuzz::bytesOf(data, size);
  BitmapHeaderCheck check = checkBitmapBytes(FUZZ_IMAGE_NAME, bytes);
  if (check == BitmapHeaderCheck::MALFORMED) return 0;
  BITMAP* bitmap = decodeBitmap(FUZZ_IMAGE_NAME, bytes);
  if (bitmap) {
    if (check == BitmapHeaderCheck::OK) {
      FUZZ_CHECK(isTextureSide(bitmap->w) && isTextureSide(bitmap->h));
    }
    destroy_bitmap(bitmap);
  }
  return 0;
}
