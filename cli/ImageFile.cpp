// BMP by hand; PNG as textures are written.
#include "cli/ImageFile.h"

#include <allegro.h>

#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/FileSystem.h"
#include "textures/PngFile.h"

namespace {

// Rows of R, G, B bytes, top row first.
std::vector<unsigned char> rgbRows(BITMAP* bitmap) {
  // Reading each pixel through getpixel and the depth-aware channel getters turns any colour depth
  // into plain 8-bit R, G and B, so encodeBmp handles one layout.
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
  return rgb;
}

// Little-endian, low byte first, as BMP headers store numbers: 0x0136 goes out as 0x36 then 0x01.
void putU16(std::string& out, uint32_t value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char(value >> 8 & 0xFF));
}

// The low 16 bits go first, so all four bytes come out least significant first.
void putU32(std::string& out, uint32_t value) {
  putU16(out, value & 0xFFFF);
  putU16(out, value >> 16);
}

// A dot counts only after the last slash or backslash, so "my.dir/readme" has no extension, and
// "Photo.PNG" gives "png".
std::string lowerExtension(const std::string& path) {
  std::string::size_type dot = path.find_last_of('.');
  std::string::size_type slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

bool encodeBmp(BITMAP* bitmap, std::string& bytes) {
  if (!bitmap) return false;
  std::vector<unsigned char> rgb = rgbRows(bitmap);
  const uint32_t width = static_cast<uint32_t>(bitmap->w);
  const uint32_t height = static_cast<uint32_t>(bitmap->h);
  // Each BMP row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a
  // stride of 16.
  const uint32_t stride = (width * 3 + 3) / 4 * 4;
  const uint32_t dataSize = stride * height;
  bytes.clear();
  bytes += "BM";
  // Total size: the 14-byte file header, the 40-byte info header and the pixel data, which starts
  // right after both headers.
  putU32(bytes, 14 + 40 + dataSize);
  putU32(bytes, 0);
  putU32(bytes, 14 + 40);
  putU32(bytes, 40);
  putU32(bytes, width);
  putU32(bytes, height);
  putU16(bytes, 1);   // planes
  putU16(bytes, 24);  // bits per pixel
  putU32(bytes, 0);   // uncompressed
  putU32(bytes, dataSize);
  putU32(bytes, 2835);  // 72 dots per inch, in dots per metre
  putU32(bytes, 2835);
  putU32(bytes, 0);
  putU32(bytes, 0);
  // Rows go out from the bottom up, and the post-decrement test ends at once for a height of 0;
  // each pixel is written blue, green, red.
  for (uint32_t row = height; row-- > 0;) {
    const unsigned char* pixel = &rgb[static_cast<std::size_t>(row) * width * 3];
    for (uint32_t x = 0; x < width; ++x, pixel += 3) {
      bytes.push_back(char(pixel[2]));
      bytes.push_back(char(pixel[1]));
      bytes.push_back(char(pixel[0]));
    }
    bytes.append(stride - width * 3, '\0');
  }
  return true;
}

bool isImageName(const std::string& path) {
  std::string extension = lowerExtension(path);
  return extension == "png" || extension == "bmp";
}

bool saveImage(const std::string& path, BITMAP* bitmap) {
  std::string bytes;
  std::string extension = lowerExtension(path);
  bool encoded = extension == "png"   ? encodePng(bitmap, bytes)
                 : extension == "bmp" ? encodeBmp(bitmap, bytes)
                                      : false;
  // Encoding finishes before the file is touched, so an unknown extension or a failed encoding
  // writes nothing.
  if (!encoded) return false;
  return platform::writeFileAtomically(path, [&bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
  });
}
