// TGA texture bitmaps: the header checked, then decoded and encoded here, from and to memory.
// The decoder is our own because Allegro's trusts run-length packets to stop at the end of
// the image, and a forged one writes past the bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "textures/BitmapHeader.h"

struct BITMAP;

constexpr std::size_t TGA_HEADER_BYTES = 18;
// Beyond this side a TGA is refused outright, as no texture and too costly to decode.
constexpr uint32_t MAX_TGA_SIDE = 4096;

// True when the name's extension is "tga" in any case.
bool isTgaFilename(const std::string& path);

// OK for a well-formed header of a texture's size, BAD_SIZE for a well-formed one of another
// size, MALFORMED otherwise: an image type other than colour-mapped, true-colour or grey
// (each plain or run-length), a pixel or colour map depth that type does not have, a colour
// map that does not fit the file, pixel data that cannot fit it (uncompressed: w x h pixels;
// run-length: at most 128 pixels for every two bytes), or a side beyond MAX_TGA_SIDE.
BitmapHeaderCheck checkTgaHeader(const unsigned char* bytes, std::size_t length,
                                 std::size_t fileSize);

// Decodes checked bytes into a bitmap of the current colour depth; null when the pixel data
// is cut short or names a colour the map does not have. Alpha is dropped.
BITMAP* decodeTga(const std::string& bytes);
// An uncompressed 24-bit TGA, rows bottom-up as most readers expect.
bool encodeTga(BITMAP* bitmap, std::string& bytes);
