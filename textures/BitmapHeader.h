// Which texture bitmap files may reach Allegro's loader, decided from the file name and the
// first bytes of the file, before anything is allocated.
//
// Allegro's readers trust their headers: a forged size makes them allocate whatever it asks
// for, a palette offset past 256 entries or a run-length stream overruns their buffers, and
// headers they do not know (top-down rows, V4 and V5 info headers) they refuse anyway. So only
// uncompressed Windows BMP files (BITMAPINFOHEADER or the older 12-byte core header, plus bit
// fields at 16 and 32 bits) whose declared pixel data fits in the file are let through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class BitmapHeaderCheck {
  OK,         // a well-formed bitmap of a texture's size
  MALFORMED,  // not a bitmap this program reads: forged, truncated or of an unsupported kind
  BAD_SIZE,   // a well-formed bitmap whose width or height is not a texture side
};

// File header, info header and the three bit-field masks that may follow it.
constexpr std::size_t BITMAP_HEADER_BYTES = 14 + 40 + 12;

// 4, 8, 16, 32, 64, 128 or 256.
bool isTextureSide(int64_t side);

// True when the name's extension is "bmp" in any case.
bool isBmpFilename(const std::string& path);

// Checks the first `length` bytes of a file of `fileSize` bytes (at most BITMAP_HEADER_BYTES
// are looked at). Every value is read as little-endian bytes, so the check is the same on
// every host.
BitmapHeaderCheck checkBitmapHeader(const unsigned char* bytes, std::size_t length,
                                    uint64_t fileSize);
