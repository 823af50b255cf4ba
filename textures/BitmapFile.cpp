// Bitmap files read and written through memory, by format.
#include "textures/BitmapFile.h"

#include <allegro.h>

#include "platform/FileSystem.h"
#include "platform/MemoryPackfile.h"

BitmapHeaderCheck checkBitmapBytes(const std::string& path, const std::string& bytes) {
  if (!isBmpFilename(path)) return BitmapHeaderCheck::MALFORMED;
  return checkBitmapHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           bytes.size());
}

BITMAP* decodeBitmap(const std::string& path, const std::string& bytes) {
  if (!isBmpFilename(path)) return nullptr;
  PACKFILE* packfile = platform::openMemoryPackfileForReading(bytes);
  if (!packfile) return nullptr;
  BITMAP* bitmap = load_bmp_pf(packfile, nullptr);
  pack_fclose(packfile);
  return bitmap;
}

BITMAP* loadBitmapFile(const std::string& path, bool textureOnly, BitmapFileResult* result) {
  BitmapFileResult outcome = BitmapFileResult::UNREADABLE;
  BITMAP* bitmap = nullptr;
  std::string bytes;
  // The extension is looked at first, so no file of a format not read is even opened.
  if (isBmpFilename(path) && platform::readWholeFile(path, bytes, MAX_BITMAP_FILE_BYTES)) {
    BitmapHeaderCheck check = checkBitmapBytes(path, bytes);
    if (check == BitmapHeaderCheck::BAD_SIZE && textureOnly) {
      outcome = BitmapFileResult::BAD_SIZE;
    } else if (check != BitmapHeaderCheck::MALFORMED) {
      bitmap = decodeBitmap(path, bytes);
      if (bitmap) outcome = BitmapFileResult::LOADED;
    }
  }
  if (result) *result = outcome;
  return bitmap;
}

bool encodeBitmap(const std::string& path, BITMAP* bitmap, std::string& bytes) {
  bytes.clear();
  if (!bitmap || !isBmpFilename(path)) return false;
  PACKFILE* packfile = platform::openMemoryPackfileForWriting(bytes);
  if (!packfile) return false;
  bool encoded = save_bmp_pf(packfile, bitmap, nullptr) == 0;
  pack_fclose(packfile);
  return encoded;
}

bool saveBitmapFile(const std::string& path, BITMAP* bitmap) {
  std::string bytes;
  if (!encodeBitmap(path, bitmap, bytes)) return false;
  return platform::writeFileAtomically(path, bytes);
}
