// PNG through libpng's simplified reader and writer, in memory.
#include "textures/PngFile.h"

#include <allegro.h>
#include <png.h>

#include <vector>

#include "app/EdUtils.h"

namespace {

const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t readU32BigEndian(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The checksum PNG puts after each chunk (CRC-32 over its type and data).
uint32_t crc32(const unsigned char* bytes, std::size_t length) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return crc ^ 0xFFFFFFFFu;
}

bool isAllowedDepth(unsigned colorType, unsigned bitDepth) {
  switch (colorType) {
    case 0:  // grey
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3:  // palette
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:  // RGB
    case 4:  // grey and alpha
    case 6:  // RGB and alpha
      return bitDepth == 8 || bitDepth == 16;
    default:
      return false;
  }
}

}  // namespace

bool isPngFilename(const std::string& path) { return EdUtils::hasExtension(path, "png"); }

BitmapHeaderCheck checkPngHeader(const unsigned char* bytes, std::size_t length) {
  const BitmapHeaderCheck malformed = BitmapHeaderCheck::MALFORMED;
  if (length < PNG_HEADER_BYTES) return malformed;
  for (int i = 0; i < 8; ++i) {
    if (bytes[i] != SIGNATURE[i]) return malformed;
  }
  const unsigned char* chunk = bytes + 8;
  if (readU32BigEndian(chunk) != 13 || std::string(chunk + 4, chunk + 8) != "IHDR") {
    return malformed;
  }
  if (crc32(chunk + 4, 4 + 13) != readU32BigEndian(chunk + 8 + 13)) return malformed;
  const unsigned char* header = chunk + 8;
  uint32_t width = readU32BigEndian(header);
  uint32_t height = readU32BigEndian(header + 4);
  unsigned bitDepth = header[8], colorType = header[9];
  unsigned compression = header[10], filter = header[11], interlace = header[12];
  if (width == 0 || height == 0 || width > MAX_PNG_SIDE || height > MAX_PNG_SIDE) return malformed;
  if (!isAllowedDepth(colorType, bitDepth)) return malformed;
  if (compression != 0 || filter != 0 || interlace > 1) return malformed;
  if (!isTextureSide(width) || !isTextureSide(height)) return BitmapHeaderCheck::BAD_SIZE;
  return BitmapHeaderCheck::OK;
}

BITMAP* decodePng(const std::string& bytes) {
  // libpng's simplified reader, not loadpng: loadpng leaks the bitmap it made when the pixel
  // data turns out to be cut short. No gamma is applied to 8-bit data without a gamma chunk,
  // so a texture shows the colours stored in its file; alpha is not used by textures.
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  if (image.width == 0 || image.height == 0 || image.width > MAX_PNG_SIDE ||
      image.height > MAX_PNG_SIDE) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  // On failure the reader frees what it holds itself.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return nullptr;
  const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  BITMAP* bitmap = create_bitmap(width, height);
  if (!bitmap) return nullptr;
  const unsigned char* p = pixels.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, p += 4) putpixel(bitmap, x, y, makecol(p[0], p[1], p[2]));
  }
  return bitmap;
}

bool encodePng(BITMAP* bitmap, std::string& bytes) {
  bytes.clear();
  if (!bitmap) return false;
  const int depth = bitmap_color_depth(bitmap);
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(bitmap->w) * bitmap->h * 3);
  for (int y = 0; y < bitmap->h; ++y) {
    for (int x = 0; x < bitmap->w; ++x) {
      int c = getpixel(bitmap, x, y);
      rgb.push_back(static_cast<unsigned char>(getr_depth(depth, c)));
      rgb.push_back(static_cast<unsigned char>(getg_depth(depth, c)));
      rgb.push_back(static_cast<unsigned char>(getb_depth(depth, c)));
    }
  }
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap->w);
  image.height = static_cast<png_uint_32>(bitmap->h);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return false;
  bytes.assign(size, '\0');
  bool written = png_image_write_to_memory(&image, &bytes[0], &size, 0, rgb.data(), 0, nullptr);
  bytes.resize(written ? size : 0);
  png_image_free(&image);
  return written;
}
