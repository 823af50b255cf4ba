// The header check that stands between a user's file and Allegro's bitmap loader.
#include "textures/BitmapHeader.h"

#include <cctype>

#include "app/EdUtils.h"

namespace {

constexpr uint32_t FILE_HEADER_SIZE = 14;
constexpr uint32_t CORE_HEADER_SIZE = 12;  // the old OS/2 header: 16-bit sizes, 3-byte colours
constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr uint32_t BITFIELD_MASKS_SIZE = 12;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
// Allegro reads every entry between the info header and the pixel data into a palette of 256.
constexpr uint64_t MAX_PALETTE_ENTRIES = 256;

uint32_t readU16(const unsigned char* p) { return p[0] | (p[1] << 8); }

uint32_t readU32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t readI32(const unsigned char* p) { return static_cast<int32_t>(readU32(p)); }

bool isKnownBitCount(uint32_t bitCount, uint32_t compression) {
  if (compression == BI_BITFIELDS) return bitCount == 16 || bitCount == 32;
  if (compression != BI_RGB) return false;  // run-length streams overrun Allegro's decoder
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool isTextureSide(int64_t side) {
  for (int64_t allowed = 4; allowed <= 256; allowed *= 2) {
    if (side == allowed) return true;
  }
  return false;
}

bool isBmpFilename(const std::string& path) {
  std::string name = EdUtils::getFilename(path);
  std::string::size_type dot = name.find_last_of('.');
  if (dot == std::string::npos || name.size() - dot != 4) return false;
  for (std::string::size_type i = 1; i < 4; ++i) {
    if (std::tolower(static_cast<unsigned char>(name[dot + i])) != "bmp"[i - 1]) return false;
  }
  return true;
}

BitmapHeaderCheck checkBitmapHeader(const unsigned char* bytes, std::size_t length,
                                    uint64_t fileSize) {
  const BitmapHeaderCheck malformed = BitmapHeaderCheck::MALFORMED;
  if (length > fileSize) length = static_cast<std::size_t>(fileSize);
  if (length < FILE_HEADER_SIZE + 4 || bytes[0] != 'B' || bytes[1] != 'M') return malformed;
  uint32_t dataOffset = readU32(bytes + 10);
  uint32_t infoSize = readU32(bytes + 14);
  if (infoSize != CORE_HEADER_SIZE && infoSize != INFO_HEADER_SIZE) return malformed;
  if (length < FILE_HEADER_SIZE + infoSize) return malformed;

  const unsigned char* info = bytes + FILE_HEADER_SIZE;
  int64_t width, height;
  uint32_t bitCount, compression = BI_RGB, paletteEntrySize;
  if (infoSize == CORE_HEADER_SIZE) {
    width = readU16(info + 4);
    height = readU16(info + 6);
    bitCount = readU16(info + 10);
    paletteEntrySize = 3;
  } else {
    width = readI32(info + 4);
    height = readI32(info + 8);  // negative for top-down rows, which Allegro does not read
    bitCount = readU16(info + 14);
    compression = readU32(info + 16);
    paletteEntrySize = 4;
  }
  if (!isKnownBitCount(bitCount, compression)) return malformed;
  if (width <= 0 || height <= 0) return malformed;

  uint64_t headersEnd = FILE_HEADER_SIZE + infoSize;
  if (compression == BI_BITFIELDS) headersEnd += BITFIELD_MASKS_SIZE;
  if (dataOffset < headersEnd) return malformed;
  uint64_t paletteEntries = (dataOffset - FILE_HEADER_SIZE - infoSize) / paletteEntrySize;
  if (paletteEntries > MAX_PALETTE_ENTRIES) return malformed;

  // Rows are padded to whole 32-bit words. Compared by division so that no product of
  // forged sizes can overflow.
  uint64_t stride = (static_cast<uint64_t>(width) * bitCount + 31) / 32 * 4;
  if (fileSize < dataOffset) return malformed;
  if (stride > (fileSize - dataOffset) / static_cast<uint64_t>(height)) return malformed;

  if (!isTextureSide(width) || !isTextureSide(height)) return BitmapHeaderCheck::BAD_SIZE;
  return BitmapHeaderCheck::OK;
}
