// Bitmap files in and out of Allegro without ever giving Allegro a file name: the bytes are
// read once through the platform layer, checked, and decoded from memory; a bitmap is encoded
// in memory and written atomically. Allegro's packfile layer would read a '#' in a name as
// "object inside a datafile" and open another file than the one that was checked.
//
// Formats are chosen by the name's extension: BMP, PNG (textures/PngFile.h) and TGA
// (textures/TgaFile.h) are read and written, each behind its own header check.
#pragma once

#include <string>

#include "textures/BitmapHeader.h"

struct BITMAP;

// Largest bitmap file read: far above any texture (256 x 256 at 32 bits is 256 KiB) and the
// 1024 x 768 interface bitmaps (2.3 MiB), and small enough that reading a forged file whole
// before its header is checked stays a modest allocation.
constexpr std::size_t MAX_BITMAP_FILE_BYTES = 16u << 20;

// What loadBitmapFile found, beside the bitmap it returns.
enum class BitmapFileResult {
  LOADED,
  UNREADABLE,  // missing, unreadable, of a format not read, forged or truncated
  BAD_SIZE,    // well-formed, but a side is not a texture side (only when textures are asked)
};

// Checks bitmap bytes by the format of `path`'s extension; MALFORMED for an unknown format.
BitmapHeaderCheck checkBitmapBytes(const std::string& path, const std::string& bytes);

// Decodes checked bytes by the format of `path`'s extension; null when Allegro refuses them.
BITMAP* decodeBitmap(const std::string& path, const std::string& bytes);

// Reads, checks and decodes a bitmap file. With `textureOnly` a well-formed file whose sides
// are not texture sides is BAD_SIZE and never decoded; otherwise any size loads. Null unless
// LOADED; `result` (may be null) says why.
BITMAP* loadBitmapFile(const std::string& path, bool textureOnly, BitmapFileResult* result);

// Encodes `bitmap` in the format of `path`'s extension into `bytes`; false for a format not
// written or a failed encoding.
bool encodeBitmap(const std::string& path, BITMAP* bitmap, std::string& bytes);

// Encodes and writes a bitmap file so that a failure leaves no half-written file and the old
// file, if any, as it was. False when nothing was written.
bool saveBitmapFile(const std::string& path, BITMAP* bitmap);

// Destroys a bitmap while Allegro still runs (after allegro_exit destroy_bitmap crashes, and
// the ending process takes the memory with it anyway).
void destroyBitmapIfRunning(BITMAP* bitmap);

// The same for a bitmap a class holds: the pointer is null afterwards.
inline void releaseBitmap(BITMAP*& bitmap) {
  destroyBitmapIfRunning(bitmap);
  bitmap = nullptr;
}
