// Bitmap files read and written through memory, by format.
#include "textures/BitmapFile.h"

#include <allegro.h>

#include "platform/FileSystem.h"
#include "platform/MemoryPackfile.h"
#include "textures/PngFile.h"
#include "textures/TgaFile.h"

namespace {

// The formats read and written, by the name's extension.
bool isKnownFormat(const std::string& path) {
  // Any other extension counts as unreadable before the file is opened.
  return isBmpFilename(path) || isPngFilename(path) || isTgaFilename(path);
}

}  // namespace

BitmapHeaderCheck checkBitmapBytes(const std::string& path, const std::string& bytes) {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // The header check is chosen by extension, and any extension other than PNG, TGA and BMP is
  // MALFORMED.
  if (isPngFilename(path)) return checkPngHeader(data, bytes.size());
  if (isTgaFilename(path)) return checkTgaHeader(data, bytes.size(), bytes.size());
  if (!isBmpFilename(path)) return BitmapHeaderCheck::MALFORMED;
  return checkBitmapHeader(data, bytes.size(), bytes.size());
}

BITMAP* decodeBitmap(const std::string& path, const std::string& bytes) {
  if (isPngFilename(path)) return decodePng(bytes);
  if (isTgaFilename(path)) return decodeTga(bytes);
  if (!isBmpFilename(path)) return nullptr;
  // BMP bytes are handed to Allegro through a memory packfile, so Allegro never opens a file by
  // name.
  PACKFILE* packfile = platform::openMemoryPackfileForReading(bytes);
  if (!packfile) return nullptr;
  BITMAP* bitmap = load_bmp_pf(packfile, nullptr);
  // The packfile is closed whether or not the decoding produced a bitmap.
  pack_fclose(packfile);
  return bitmap;
}

BITMAP* loadBitmapFile(const std::string& path, bool textureOnly, BitmapFileResult* result) {
  // UNREADABLE stays for an unknown extension, a failed or oversized read, a MALFORMED check and a
  // failed decoding.
  BitmapFileResult outcome = BitmapFileResult::UNREADABLE;
  BITMAP* bitmap = nullptr;
  std::string bytes;
  // The extension is looked at first, so no file of a format not read is even opened.
  if (isKnownFormat(path) && platform::readWholeFile(path, bytes, MAX_BITMAP_FILE_BYTES)) {
    BitmapHeaderCheck check = checkBitmapBytes(path, bytes);
    // A bad size stops the load only for textures; otherwise such a file is decoded like any
    // other.
    if (check == BitmapHeaderCheck::BAD_SIZE && textureOnly) {
      outcome = BitmapFileResult::BAD_SIZE;
    } else if (check != BitmapHeaderCheck::MALFORMED) {
      bitmap = decodeBitmap(path, bytes);
      if (bitmap) outcome = BitmapFileResult::LOADED;
    }
  }
  // The caller may pass null when it needs only the bitmap.
  if (result) *result = outcome;
  return bitmap;
}

bool encodeBitmap(const std::string& path, BITMAP* bitmap, std::string& bytes) {
  // `bytes` is cleared first, so a failure never leaves old content in it.
  bytes.clear();
  if (bitmap && isPngFilename(path)) return encodePng(bitmap, bytes);
  if (bitmap && isTgaFilename(path)) return encodeTga(bitmap, bytes);
  if (!bitmap || !isBmpFilename(path)) return false;
  PACKFILE* packfile = platform::openMemoryPackfileForWriting(bytes);
  if (!packfile) return false;
  bool encoded = save_bmp_pf(packfile, bitmap, nullptr) == 0;
  pack_fclose(packfile);
  return encoded;
}

bool saveBitmapFile(const std::string& path, BITMAP* bitmap) {
  std::string bytes;
  // Nothing is written unless the encoding succeeded.
  if (!encodeBitmap(path, bitmap, bytes)) return false;
  return platform::writeFileAtomically(path, bytes);
}

void destroyBitmapIfRunning(BITMAP* bitmap) {
  if (bitmap && system_driver) destroy_bitmap(bitmap);
}
