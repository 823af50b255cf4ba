// PNG and TGA texture files: header checks that refuse forged files before any decoder runs,
// and decoders and encoders that give back the same pixels.
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "textures/PngFile.h"
#include "textures/TgaFile.h"

namespace {

// A width x height bitmap with a different colour in every pixel.
BITMAP* pattern(int width, int height) {
  // Red grows by 8 per column, green by 16 per row and blue falls with both. For the sizes used
  // here (up to 16 x 8), every channel stays within 0..255 and no two pixels share a colour, so a
  // swapped or shifted pixel shows.
  BITMAP* bitmap = create_bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) putpixel(bitmap, x, y, makecol(x * 8, y * 16, 255 - x - y));
  }
  return bitmap;
}

void expectSamePixels(BITMAP* expected, BITMAP* actual) {
  ASSERT_NE(nullptr, actual);
  ASSERT_EQ(expected->w, actual->w);
  ASSERT_EQ(expected->h, actual->h);
  for (int y = 0; y < expected->h; ++y) {
    for (int x = 0; x < expected->w; ++x) {
      // ASSERT stops at the first differing pixel and reports its coordinates instead of flooding
      // the log.
      ASSERT_EQ(getpixel(expected, x, y), getpixel(actual, x, y)) << x << ", " << y;
    }
  }
}

BitmapHeaderCheck checkPng(const std::string& bytes) {
  return checkPngHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

BitmapHeaderCheck checkTga(const std::string& bytes) {
  // The string's length is passed both as the buffer size and as the second size argument.
  return checkTgaHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                        bytes.size());
}

std::string encoded(BITMAP* bitmap, bool (*encode)(BITMAP*, std::string&)) {
  std::string bytes;
  EXPECT_TRUE(encode(bitmap, bytes));
  return bytes;
}

// Rewrites IHDR's field at `offset` (from the start of its data) and fixes the checksum, so
// only the value itself is wrong.
std::string withIhdr(std::string png, std::size_t offset, const std::string& value) {
  // The PNG signature takes bytes 0..7, IHDR's length 8..11, its type 12..15 and its 13 data bytes
  // 16..28, so the field offset is counted from byte 16. This relies on IHDR coming first, as PNG
  // requires.
  png.replace(16 + offset, value.size(), value);
  uint32_t crc = 0xFFFFFFFFu;
  // This is the standard CRC-32 (reflected polynomial 0xEDB88320) that PNG computes over a chunk's
  // type and data, here bytes 12 through 28.
  for (std::size_t i = 12; i < 12 + 4 + 13; ++i) {
    crc ^= static_cast<unsigned char>(png[i]);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  crc ^= 0xFFFFFFFFu;
  // The checksum goes into bytes 29..32 with its most significant byte first.
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

std::string bigEndian(uint32_t value) {
  // PNG stores integers most significant byte first, so 100 becomes the bytes 0, 0, 0, 100.
  return std::string{char(value >> 24), char(value >> 16 & 255), char(value >> 8 & 255),
                     char(value & 255)};
}

// An 18-byte TGA header.
std::string tgaHeader(int type, int width, int height, int depth, int descriptor = 0,
                      int mapLength = 0, int mapDepth = 0) {
  // TGA layout: byte 1 is the colour-map flag, 2 the image type, 5..6 the map length (low byte
  // first), 7 the map entry depth, 12..15 the width and height (low byte first), 16 the pixel
  // depth and 17 the descriptor. All other bytes stay zero, so there is no image ID and the origin
  // is zero.
  std::string h(18, '\0');
  h[1] = mapLength ? 1 : 0;
  h[2] = static_cast<char>(type);
  h[5] = static_cast<char>(mapLength & 255);
  h[6] = static_cast<char>(mapLength >> 8);
  h[7] = static_cast<char>(mapDepth);
  h[12] = static_cast<char>(width & 255);
  h[13] = static_cast<char>(width >> 8);
  h[14] = static_cast<char>(height & 255);
  h[15] = static_cast<char>(height >> 8);
  h[16] = static_cast<char>(depth);
  h[17] = static_cast<char>(descriptor);
  return h;
}

}  // namespace

TEST(PngFile, EncodesAndDecodesTheSamePixels) {
  BITMAP* original = pattern(16, 8);
  std::string png = encoded(original, encodePng);
  EXPECT_EQ(BitmapHeaderCheck::OK, checkPng(png));
  BITMAP* decoded = decodePng(png);
  expectSamePixels(original, decoded);
  if (decoded) destroy_bitmap(decoded);
  destroy_bitmap(original);
}

TEST(PngFile, HeaderCheckRefusesForgedFilesBeforeDecoding) {
  BITMAP* bitmap = pattern(16, 8);
  const std::string png = encoded(bitmap, encodePng);
  destroy_bitmap(bitmap);
  std::string changedChecksum = png;
  // The checksum is left as encoded, so only the CRC comparison can catch this change.
  changedChecksum[19] = 1;  // the width's high byte, checksum left as it was
  std::string notFirst = png;
  // Byte 12 starts the first chunk's type, so a valid file now opens with a different chunk.
  notFirst.replace(12, 4, "tEXt");
  const struct {
    const char* name;
    std::string bytes;
    BitmapHeaderCheck expected;
  } cases[] = {
      {"100 x 64", withIhdr(png, 0, bigEndian(100) + bigEndian(64)), BitmapHeaderCheck::BAD_SIZE},
      {"512 x 512", withIhdr(png, 0, bigEndian(512) + bigEndian(512)), BitmapHeaderCheck::BAD_SIZE},
      {"forged 100000 wide", withIhdr(png, 0, bigEndian(100000)), BitmapHeaderCheck::MALFORMED},
      {"zero high", withIhdr(png, 4, bigEndian(0)), BitmapHeaderCheck::MALFORMED},
      {"RGB at 4 bits", withIhdr(png, 8, std::string{4, 2}), BitmapHeaderCheck::MALFORMED},
      {"colour type 5", withIhdr(png, 8, std::string{8, 5}), BitmapHeaderCheck::MALFORMED},
      {"compression 1", withIhdr(png, 10, std::string{1}), BitmapHeaderCheck::MALFORMED},
      {"checksum", changedChecksum, BitmapHeaderCheck::MALFORMED},
      {"IHDR not first", notFirst, BitmapHeaderCheck::MALFORMED},
      {"signature", "\x89PNX" + png.substr(4), BitmapHeaderCheck::MALFORMED},
      {"cut in the header", png.substr(0, 32), BitmapHeaderCheck::MALFORMED},
      {"a BMP", "BM" + png.substr(2), BitmapHeaderCheck::MALFORMED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, checkPng(c.bytes));
  }
  // A good header over pixel data cut short decodes to nothing rather than garbage.
  EXPECT_EQ(nullptr, decodePng(png.substr(0, png.size() / 2)));
}

TEST(TgaFile, EncodesAndDecodesTheSamePixels) {
  BITMAP* original = pattern(8, 4);
  std::string tga = encoded(original, encodeTga);
  // 18 header bytes plus 3 bytes for each of the 32 pixels: uncompressed 24-bit, with no ID and no
  // colour map.
  EXPECT_EQ(std::size_t(18 + 8 * 4 * 3), tga.size());
  EXPECT_EQ(BitmapHeaderCheck::OK, checkTga(tga));
  BITMAP* decoded = decodeTga(tga);
  expectSamePixels(original, decoded);
  if (decoded) destroy_bitmap(decoded);
  destroy_bitmap(original);
}

TEST(TgaFile, DecodesRunLengthGreyMappedAndSixteenBitImages) {
  // 4 x 4 grey, top row first: runs that cross rows, and a raw packet.
  std::string grey = tgaHeader(11, 4, 4, 8, 0x20) + "\x85\x10" + "\x81\x20" +
                     std::string("\x03\x01\x02\x03\x04", 5) + "\x83\x30";
  // Descriptor 0x20 marks the top row as first. A packet byte with its high bit set is a run of
  // (low 7 bits + 1) copies, and one without it is that many raw pixels. The runs give 6 + 2 + 4 +
  // 4 = 16 pixels: 0x85 gives six of 0x10, 0x81 two of 0x20, 0x03 the raw 1..4, and 0x83 four of
  // 0x30.
  BITMAP* bitmap = decodeTga(grey);
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(makecol(0x10, 0x10, 0x10), getpixel(bitmap, 1, 1));  // sixth pixel
  EXPECT_EQ(makecol(0x20, 0x20, 0x20), getpixel(bitmap, 2, 1));
  // (3, 2) is pixel 11, the last of the raw packet that covers pixels 8..11.
  EXPECT_EQ(makecol(4, 4, 4), getpixel(bitmap, 3, 2));
  EXPECT_EQ(makecol(0x30, 0x30, 0x30), getpixel(bitmap, 3, 3));
  destroy_bitmap(bitmap);

  // Colour-mapped, bottom row first: a map of two 24-bit colours (blue first).
  std::string mapped = tgaHeader(1, 4, 4, 8, 0, 2, 24) +
                       std::string("\x00\x00\xFF\xFF\x00\x00", 6) + std::string(12, '\0') +
                       std::string(4, '\1');
  // Map entries are stored blue, green, red, so entry 0 decodes to red and entry 1 to blue. With
  // the bottom row first, the twelve zero indices fill rows 3..1 and the four ones fill row 0.
  bitmap = decodeTga(mapped);
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(makecol(255, 0, 0), getpixel(bitmap, 0, 3));
  EXPECT_EQ(makecol(0, 0, 255), getpixel(bitmap, 0, 0));
  destroy_bitmap(bitmap);

  // 16 bits: 0x7C00 is full red.
  std::string sixteen = tgaHeader(2, 4, 4, 16);
  // 16-bit pixels are read low byte first, so these bytes give 0x7C00, whose five red bits are all
  // set.
  for (int i = 0; i < 16; ++i) sixteen += std::string("\x00\x7C", 2);
  bitmap = decodeTga(sixteen);
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(makecol(255, 0, 0), getpixel(bitmap, 2, 2));
  destroy_bitmap(bitmap);
}

TEST(TgaFile, ForgedFilesAreRefusedWithoutWritingPastTheImage) {
  const struct {
    const char* name;
    std::string bytes;
    // Some cases pass the header check and are caught only while decoding. 0xFF is a run of 128
    // pixels into a 16-pixel image, 0x0F is a raw packet of 16 pixels with 3 bytes behind it, and
    // index 5 points past a one-entry map.
    BitmapHeaderCheck header;  // and the decoder refuses every one of them
  } cases[] = {
      // A run of 128 pixels in a 4 x 4 image: the packet that overruns a trusting decoder.
      {"run past the end", tgaHeader(11, 4, 4, 8) + "\xFF\x10", BitmapHeaderCheck::OK},
      {"runs cut short", tgaHeader(11, 4, 4, 8) + "\x83\x10", BitmapHeaderCheck::OK},
      {"raw packet cut short", tgaHeader(10, 4, 4, 24) + "\x0F\x01\x02\x03", BitmapHeaderCheck::OK},
      {"index past the map", tgaHeader(1, 4, 4, 8, 0, 1, 24) + "abc" + std::string(16, '\5'),
       BitmapHeaderCheck::OK},
      {"pixels cut short", tgaHeader(2, 4, 4, 24) + std::string(47, 'x'),
       BitmapHeaderCheck::MALFORMED},
      {"forged size", tgaHeader(2, 65535, 65535, 32) + "xxxx", BitmapHeaderCheck::MALFORMED},
      {"forged run-length size", tgaHeader(10, 4096, 4096, 24) + std::string(100, '\xFF'),
       BitmapHeaderCheck::MALFORMED},
      {"side past the limit", tgaHeader(3, 4097, 1, 8) + std::string(4097, 'x'),
       BitmapHeaderCheck::MALFORMED},
      {"image type 5", tgaHeader(5, 4, 4, 8) + std::string(16, 'x'), BitmapHeaderCheck::MALFORMED},
      {"mapped without a map", tgaHeader(1, 4, 4, 8) + std::string(16, 'x'),
       BitmapHeaderCheck::MALFORMED},
      {"true colour at 8 bits", tgaHeader(2, 4, 4, 8) + std::string(16, 'x'),
       BitmapHeaderCheck::MALFORMED},
      {"map past the file", tgaHeader(1, 4, 4, 8, 0, 200, 24) + std::string(16, 'x'),
       BitmapHeaderCheck::MALFORMED},
      {"cut in the header", tgaHeader(2, 4, 4, 24).substr(0, 17), BitmapHeaderCheck::MALFORMED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.header, checkTga(c.bytes));
    EXPECT_EQ(nullptr, decodeTga(c.bytes));
  }
  // A complete, well-formed file whose sides break the size rule is BAD_SIZE and not MALFORMED.
  // 4096 x 4096 (forged run-length size) is refused as MALFORMED while 4097 is the first side past
  // the limit, so that refusal is not down to the side length alone.
  std::string wide = tgaHeader(2, 100, 64, 24) + std::string(100 * 64 * 3, 'x');
  EXPECT_EQ(BitmapHeaderCheck::BAD_SIZE, checkTga(wide));
}

TEST(ImageFormats, KnowTheirNamesInAnyCase) {
  EXPECT_TRUE(isPngFilename("C:\\tex\\Wall.PNG"));
  EXPECT_TRUE(isTgaFilename("grass.tga"));
  EXPECT_FALSE(isPngFilename("grass.tga"));
  EXPECT_FALSE(isTgaFilename("tga"));
}
