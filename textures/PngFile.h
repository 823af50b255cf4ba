// PNG texture bitmaps: the header checked before any decoder sees the bytes, decoding from
// memory, and encoding to memory. Nothing here opens a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "textures/BitmapHeader.h"

struct BITMAP;

// Signature, the IHDR chunk and its checksum: all that is looked at before decoding.
constexpr std::size_t PNG_HEADER_BYTES = 8 + 8 + 13 + 4;
// Beyond this side a PNG is refused outright: it is no texture, and decoding it would cost
// memory out of proportion to its file.
constexpr uint32_t MAX_PNG_SIDE = 4096;

// True when the name's extension is "png" in any case.
bool isPngFilename(const std::string& path);

// OK for a well-formed header of a texture's size, BAD_SIZE for another size up to
// MAX_PNG_SIDE, MALFORMED for anything else: a wrong signature, IHDR not first, a checksum
// that does not match, a bit depth the colour type does not allow, an unknown compression,
// filter or interlace method.
BitmapHeaderCheck checkPngHeader(const unsigned char* bytes, std::size_t length);

// Decodes checked bytes into a bitmap of the current colour depth; null when they do not
// decode.
BITMAP* decodePng(const std::string& bytes);
// The bitmap's pixels, in any colour depth, as an RGB PNG.
bool encodePng(BITMAP* bitmap, std::string& bytes);
