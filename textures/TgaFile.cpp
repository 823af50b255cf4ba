// TGA: header check, decoder (plain and run-length, colour-mapped, true-colour and grey) and
// a plain 24-bit encoder.
#include "textures/TgaFile.h"

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "app/EdUtils.h"

namespace {

// RLE is a flag on the other kinds: types 9, 10 and 11 are types 1, 2 and 3 with run-length
// encoding.
enum ImageType { COLOR_MAPPED = 1, TRUE_COLOR = 2, GREY = 3, RLE = 8 };

// Little-endian: the bytes 0x00 0x01 give 256.
uint32_t readU16(const unsigned char* p) { return p[0] | p[1] << 8; }

struct TgaHeader {
  uint32_t idLength, mapType, imageType, mapFirst, mapLength, mapDepth;
  uint32_t width, height, pixelDepth, descriptor;

  // Fields are read from their fixed offsets, 0 to 17; bytes 8 to 11 are not read.
  explicit TgaHeader(const unsigned char* b)
      : idLength(b[0]),
        mapType(b[1]),
        imageType(b[2]),
        mapFirst(readU16(b + 3)),
        mapLength(readU16(b + 5)),
        mapDepth(b[7]),
        width(readU16(b + 12)),
        height(readU16(b + 14)),
        pixelDepth(b[16]),
        descriptor(b[17]) {}

  uint32_t kind() const { return imageType & ~uint32_t(RLE); }
  bool runLength() const { return (imageType & RLE) != 0; }
  // Colour map size on disk, with each entry rounded up to whole bytes: 256 entries at 24 bits
  // take 768 bytes, and at 15 bits 512. A map counts only when mapType is 1.
  uint32_t mapBytes() const { return mapType == 1 ? mapLength * ((mapDepth + 7) / 8) : 0; }
  uint32_t pixelBytes() const { return (pixelDepth + 7) / 8; }
  // Pixels start after the header, the image ID and the colour map.
  std::size_t dataStart() const { return TGA_HEADER_BYTES + idLength + mapBytes(); }
};

bool isColorDepth(uint32_t depth) {
  return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

// Colour-mapped images need an 8-bit index and a non-empty map, grey images 8 bits, and true
// colour 15, 16, 24 or 32 bits. A map on a true-colour or grey image passes and is only skipped.
bool isValid(const TgaHeader& h) {
  if (h.imageType != 1 && h.imageType != 2 && h.imageType != 3 && h.imageType != 9 &&
      h.imageType != 10 && h.imageType != 11) {
    return false;
  }
  if (h.mapType > 1 || (h.mapType == 1 && !isColorDepth(h.mapDepth))) return false;
  switch (h.kind()) {
    case COLOR_MAPPED:
      return h.mapType == 1 && h.pixelDepth == 8 && h.mapLength > 0;
    case TRUE_COLOR:
      return isColorDepth(h.pixelDepth);
    default:
      return h.pixelDepth == 8;
  }
}

// A colour of 2, 3 or 4 bytes, blue first; 15 and 16 bits are five per channel.
int colorOf(const unsigned char* p, uint32_t bytes, int depth) {
  if (bytes == 2) {
    uint32_t v = readU16(p);
    // The top bit is ignored and each 5-bit channel is scaled to 0..255: 31 gives 255 and 16 gives
    // 131.
    int r = (v >> 10 & 31) * 255 / 31, g = (v >> 5 & 31) * 255 / 31, b = (v & 31) * 255 / 31;
    return makecol_depth(depth, r, g, b);
  }
  // Three or four bytes: blue, green, red, with any fourth byte dropped.
  return makecol_depth(depth, p[2], p[1], p[0]);
}

}  // namespace

bool isTgaFilename(const std::string& path) { return EdUtils::hasExtension(path, "tga"); }

BitmapHeaderCheck checkTgaHeader(const unsigned char* bytes, std::size_t length,
                                 std::size_t fileSize) {
  if (length > fileSize) length = fileSize;
  if (length < TGA_HEADER_BYTES) return BitmapHeaderCheck::MALFORMED;
  TgaHeader h(bytes);
  if (!isValid(h) || h.width == 0 || h.height == 0) return BitmapHeaderCheck::MALFORMED;
  if (h.width > MAX_TGA_SIDE || h.height > MAX_TGA_SIDE) return BitmapHeaderCheck::MALFORMED;
  // The image ID and the colour map must fit in the file.
  if (h.dataStart() > fileSize) return BitmapHeaderCheck::MALFORMED;
  // So the pixels decoded never cost more than a fixed multiple of the file.
  const uint64_t data = fileSize - h.dataStart();
  const uint64_t pixels = uint64_t(h.width) * h.height;
  // Raw pixels must all lie in the file. Run-length data may claim at most 64 pixels per byte,
  // which is the most a packet can give: one header byte and one 8-bit pixel repeat 128 pixels. So
  // a 256 x 256 image needs at least 1,024 data bytes.
  if (h.runLength() ? pixels > data * 64 : pixels * h.pixelBytes() > data) {
    return BitmapHeaderCheck::MALFORMED;
  }
  // Sound sides that are not texture sides give BAD_SIZE, not MALFORMED, so decodeTga() still
  // decodes them.
  if (!isTextureSide(h.width) || !isTextureSide(h.height)) return BitmapHeaderCheck::BAD_SIZE;
  return BitmapHeaderCheck::OK;
}

BITMAP* decodeTga(const std::string& text) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  if (checkTgaHeader(bytes, size, size) == BitmapHeaderCheck::MALFORMED) return nullptr;
  const TgaHeader h(bytes);
  // The bitmap and every colour are made at the current colour depth.
  const int depth = get_color_depth();

  std::vector<int> palette;
  if (h.kind() == COLOR_MAPPED) {
    // The map lies before dataStart(), which the header check kept within the file, so these reads
    // stay in bounds.
    const unsigned char* entry = bytes + TGA_HEADER_BYTES + h.idLength;
    const uint32_t entryBytes = (h.mapDepth + 7) / 8;
    for (uint32_t i = 0; i < h.mapLength; ++i, entry += entryBytes) {
      palette.push_back(entryBytes == 1 ? makecol_depth(depth, entry[0], entry[0], entry[0])
                                        : colorOf(entry, entryBytes, depth));
    }
  }
  // One pixel's colour from its bytes; false for an index the map does not hold.
  auto pixelColor = [&](const unsigned char* p, int& color) {
    if (h.kind() == COLOR_MAPPED) {
      // Indices count from mapFirst: with mapFirst 16 and 240 entries, 16 to 255 are valid, and 10
      // stops the decode.
      if (p[0] < h.mapFirst || p[0] - h.mapFirst >= palette.size()) return false;
      color = palette[p[0] - h.mapFirst];
    } else if (h.kind() == GREY) {
      color = makecol_depth(depth, p[0], p[0], p[0]);
    } else {
      color = colorOf(p, h.pixelBytes(), depth);
    }
    return true;
  };

  // Pixels in file order; packets may run over the end of a row but never past the image.
  const std::size_t total = std::size_t(h.width) * h.height;
  const uint32_t pixelBytes = h.pixelBytes();
  std::vector<int> pixels;
  pixels.reserve(total);
  std::size_t at = h.dataStart();
  while (pixels.size() < total) {
    std::size_t run = 1;
    bool repeated = false;
    if (h.runLength()) {
      // Every packet needs its header byte.
      if (at >= size) return nullptr;
      repeated = (bytes[at] & 0x80) != 0;
      // Header 0x85 repeats one pixel six times; 0x05 is six pixels stored one after another.
      run = (bytes[at] & 0x7F) + 1u;
      ++at;
      // A packet that reaches past the last pixel fails the whole image.
      if (run > total - pixels.size()) return nullptr;
    }
    for (std::size_t i = 0; i < run; ++i) {
      if (!repeated || i == 0) {
        // at never passes size, so this subtraction cannot wrap.
        if (pixelBytes > size - at) return nullptr;
        int color;
        if (!pixelColor(bytes + at, color)) return nullptr;
        pixels.push_back(color);
        at += pixelBytes;
      } else {
        // A repeat copies the first colour of its packet.
        pixels.push_back(pixels.back());
      }
    }
  }

  BITMAP* bitmap = create_bitmap(static_cast<int>(h.width), static_cast<int>(h.height));
  if (!bitmap) return nullptr;
  // Without these bits, the file's first row is the bottom one, so row 0 goes to y = height - 1.
  const bool topDown = (h.descriptor & 0x20) != 0;
  const bool rightToLeft = (h.descriptor & 0x10) != 0;
  for (uint32_t row = 0; row < h.height; ++row) {
    int y = static_cast<int>(topDown ? row : h.height - 1 - row);
    for (uint32_t column = 0; column < h.width; ++column) {
      int x = static_cast<int>(rightToLeft ? h.width - 1 - column : column);
      putpixel(bitmap, x, y, pixels[std::size_t(row) * h.width + column]);
    }
  }
  return bitmap;
}

bool encodeTga(BITMAP* bitmap, std::string& bytes) {
  bytes.clear();
  // The width and height fields hold 16 bits.
  if (!bitmap || bitmap->w > 65535 || bitmap->h > 65535) return false;
  const int depth = bitmap_color_depth(bitmap);
  // No image ID, no colour map, and descriptor 0, so readers take the rows bottom up.
  unsigned char header[TGA_HEADER_BYTES] = {};
  header[2] = TRUE_COLOR;
  header[12] = static_cast<unsigned char>(bitmap->w & 0xFF);
  header[13] = static_cast<unsigned char>(bitmap->w >> 8);
  header[14] = static_cast<unsigned char>(bitmap->h & 0xFF);
  header[15] = static_cast<unsigned char>(bitmap->h >> 8);
  header[16] = 24;
  bytes.assign(reinterpret_cast<const char*>(header), TGA_HEADER_BYTES);
  // Rows go from the bottom, three bytes per pixel with blue first, and any alpha is dropped. A 64
  // x 64 bitmap gives the header plus 12,288 bytes.
  for (int y = bitmap->h - 1; y >= 0; --y) {
    for (int x = 0; x < bitmap->w; ++x) {
      int c = getpixel(bitmap, x, y);
      bytes.push_back(static_cast<char>(getb_depth(depth, c)));
      bytes.push_back(static_cast<char>(getg_depth(depth, c)));
      bytes.push_back(static_cast<char>(getr_depth(depth, c)));
    }
  }
  return true;
}
