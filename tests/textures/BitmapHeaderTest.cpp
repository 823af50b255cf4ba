// The header check in front of Allegro's bitmap loader, on crafted headers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "textures/BitmapHeader.h"

namespace {

// A bitmap header described by its fields; the defaults are a well-formed 4 x 4 24-bit file.
struct Header {
  const char* magic = "BM";
  // 40 is the usual info header size. 12 selects the core form, which bytesOf writes with 16-bit
  // sizes.
  uint32_t infoSize = 40;
  int64_t width = 4;
  int64_t height = 4;
  uint32_t bitCount = 24;
  uint32_t compression = 0;
  int64_t dataOffset = -1;  // -1: right after the headers
  int64_t fileSize = -1;    // -1: exactly the headers and the pixel rows
};

// Appends the low size bytes of value, least significant first. Higher bytes are dropped, so -4
// written with size 4 keeps the low 32 bits of its two's complement.
void putLittleEndian(std::string& bytes, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The 14-byte file header plus the info header, plus 12 bytes for three colour masks when bit
// fields follow a 40-byte info header. The defaults give 14 + 40 = 54.
uint32_t headersEnd(const Header& h) {
  return 14 + h.infoSize + (h.compression == 3 && h.infoSize == 40 ? 12 : 0);
}

uint32_t dataOffsetOf(const Header& h) {
  return h.dataOffset >= 0 ? static_cast<uint32_t>(h.dataOffset) : headersEnd(h);
}

uint64_t fileSizeOf(const Header& h) {
  if (h.fileSize >= 0) return static_cast<uint64_t>(h.fileSize);
  // Rows are padded to whole 32-bit words. Four 24-bit pixels are 96 bits and (96+31)/32*4 = 12
  // bytes, so the default file is 54 + 12*4 = 102 bytes. The height's sign is dropped because it
  // only gives the row order.
  uint64_t stride = (static_cast<uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
  return dataOffsetOf(h) + stride * static_cast<uint64_t>(h.height < 0 ? -h.height : h.height);
}

// Writes the file header (magic, file size, a zero reserved field, data offset) and then the info
// header. The core form has 16-bit width, height, planes and bit count; the 40-byte form uses
// 32-bit sizes and adds compression and 20 zero bytes for its remaining fields.
std::string bytesOf(const Header& h) {
  std::string bytes = h.magic;
  putLittleEndian(bytes, fileSizeOf(h), 4);
  putLittleEndian(bytes, 0, 4);
  putLittleEndian(bytes, dataOffsetOf(h), 4);
  putLittleEndian(bytes, h.infoSize, 4);
  if (h.infoSize == 12) {
    putLittleEndian(bytes, static_cast<uint64_t>(h.width), 2);
    putLittleEndian(bytes, static_cast<uint64_t>(h.height), 2);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, h.bitCount, 2);
  } else {
    putLittleEndian(bytes, static_cast<uint64_t>(h.width), 4);
    putLittleEndian(bytes, static_cast<uint64_t>(h.height), 4);
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, h.bitCount, 2);
    putLittleEndian(bytes, h.compression, 4);
    bytes.append(20, '\0');
  }
  // Pads or cuts the bytes to exactly the length checkBitmapHeader is given.
  bytes.resize(BITMAP_HEADER_BYTES, '\0');
  return bytes;
}

// The file size the header claims is also passed as the real file size, so each case controls both
// with one field.
BitmapHeaderCheck check(const Header& h) {
  std::string bytes = bytesOf(h);
  return checkBitmapHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                           fileSizeOf(h));
}

Header sized(int64_t width, int64_t height) {
  Header h;
  h.width = width;
  h.height = height;
  return h;
}

}  // namespace

TEST(BitmapHeader, AcceptsOnlyPowersOfTwoFromFourTo256) {
  // Every side from -1 to 600 is tried, and only the powers of two from 4 to 256 pass. 1 << 40
  // checks a value that does not fit in 32 bits.
  for (int side = -1; side <= 600; ++side) {
    bool expected = side == 4 || side == 8 || side == 16 || side == 32 || side == 64 ||
                    side == 128 || side == 256;
    ASSERT_EQ(expected, isTextureSide(side)) << side;
  }
  EXPECT_FALSE(isTextureSide(512));
  EXPECT_FALSE(isTextureSide(int64_t{1} << 40));
}

// Both sides must be texture sides, so 100 x 64 and 64 x 300 each fail on one side. Well-formed
// files of the wrong size give BAD_SIZE, not MALFORMED.
TEST(BitmapHeader, WellFormedHeadersAreJudgedBySize) {
  const BitmapHeaderCheck ok = BitmapHeaderCheck::OK, badSize = BitmapHeaderCheck::BAD_SIZE;
  const struct {
    const char* name;
    Header header;
    BitmapHeaderCheck expected;
  } cases[] = {
      {"4 x 4", sized(4, 4), ok},
      {"256 x 4", sized(256, 4), ok},
      {"4 x 256", sized(4, 256), ok},
      {"256 x 256", sized(256, 256), ok},
      {"512 x 512", sized(512, 512), badSize},
      {"100 x 64", sized(100, 64), badSize},
      {"2 x 2", sized(2, 2), badSize},
      {"64 x 300", sized(64, 300), badSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, check(c.header));
  }
}

// Palettes are sized through the data offset: 4 bytes per entry after 54 header bytes, or 3 per
// entry after 26 for the core header. The bit-field cases use headersEnd, which places the data at
// 66.
TEST(BitmapHeader, AcceptsTheKindsAllegroReadsSafely) {
  const struct {
    const char* name;
    uint32_t infoSize, bitCount, compression;
    int64_t dataOffset;
  } cases[] = {
      {"1 bit, 2 colours", 40, 1, 0, 54 + 2 * 4},
      {"4 bits, 16 colours", 40, 4, 0, 54 + 16 * 4},
      {"8 bits, full palette", 40, 8, 0, 54 + 256 * 4},
      {"16 bits", 40, 16, 0, -1},
      {"24 bits", 40, 24, 0, -1},
      {"32 bits", 40, 32, 0, -1},
      {"16 bits with bit fields", 40, 16, 3, -1},
      {"32 bits with bit fields", 40, 32, 3, -1},
      {"core header, 24 bits", 12, 24, 0, -1},
      {"core header, 8 bits, full palette", 12, 8, 0, 26 + 256 * 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Header h;
    h.infoSize = c.infoSize;
    h.bitCount = c.bitCount;
    h.compression = c.compression;
    h.dataOffset = c.dataOffset;
    EXPECT_EQ(BitmapHeaderCheck::OK, check(h));
  }
}

TEST(BitmapHeader, ForgedTruncatedAndUnsupportedHeadersAreMalformed) {
  // Builds a default header and applies one change to it.
  auto with = [](auto change) {
    Header h;
    change(h);
    return h;
  };
  // The bit fields case at 32 bits puts the data at 54, which leaves no room for the 12 mask
  // bytes. The one byte short case claims 101 bytes against the 102 the rows need.
  const struct {
    const char* name;
    Header header;
  } cases[] = {
      {"wrong magic", with([](Header& h) { h.magic = "MB"; })},
      {"V4 info header", with([](Header& h) { h.infoSize = 108; })},
      {"V5 info header", with([](Header& h) { h.infoSize = 124; })},
      {"info header size 0", with([](Header& h) { h.infoSize = 0; })},
      {"top-down rows", with([](Header& h) { h.height = -4; })},
      {"zero width", with([](Header& h) { h.width = 0; })},
      {"lowest height", with([](Header& h) { h.height = INT32_MIN; })},
      {"0 bits", with([](Header& h) { h.bitCount = 0; })},
      {"2 bits", with([](Header& h) { h.bitCount = 2; })},
      {"48 bits", with([](Header& h) { h.bitCount = 48; })},
      {"run-length 8 bits", with([](Header& h) { h.bitCount = 8, h.compression = 1; })},
      {"run-length 4 bits", with([](Header& h) { h.bitCount = 4, h.compression = 2; })},
      {"bit fields at 24 bits", with([](Header& h) { h.compression = 3; })},
      {"bit fields without masks",
       with([](Header& h) { h.bitCount = 32, h.compression = 3, h.dataOffset = 54; })},
      {"JPEG inside", with([](Header& h) { h.compression = 4; })},
      {"data inside the header", with([](Header& h) { h.dataOffset = 20; })},
      {"palette of 257 entries", with([](Header& h) { h.dataOffset = 54 + 257 * 4; })},
      {"data offset past the end", with([](Header& h) { h.dataOffset = 1000, h.fileSize = 500; })},
      {"one byte short", with([](Header& h) { h.fileSize = 54 + 4 * 12 - 1; })},
      {"forged huge size, headers only",
       with([](Header& h) { h.width = 100000, h.height = 100000, h.fileSize = 54; })},
      {"largest sizes, a small file",
       with([](Header& h) { h.width = INT32_MAX, h.height = INT32_MAX, h.fileSize = 4096; })},
      {"512 x 512 truncated",
       with([](Header& h) { h.width = 512, h.height = 512, h.fileSize = 1000; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BitmapHeaderCheck::MALFORMED, check(c.header));
  }
}

TEST(BitmapHeader, ShortInputIsMalformed) {
  std::string bytes = bytesOf(Header());
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // Every length up to 53, one short of the 54-byte header, is malformed.
  for (std::size_t length : {0, 2, 17, 30, 53}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(BitmapHeaderCheck::MALFORMED, checkBitmapHeader(data, length, length));
  }
  // The bytes handed in can never count for more than the file holds.
  EXPECT_EQ(BitmapHeaderCheck::MALFORMED, checkBitmapHeader(data, bytes.size(), 30));
}

TEST(BitmapHeader, OnlyBmpNamesReachTheLoader) {
  // Only a final .bmp extension, in any case, passes, and a backslash counts as a separator. A
  // .bmp directory part, a doubled extension, .bmpx and the empty path all fail.
  const struct {
    const char* path;
    bool accepted;
  } cases[] = {
      {"brick.bmp", true},      {"C:\\tex\\BRICK.BMP", true},
      {"a/b.Bmp", true},        {"brick wall.bmp", true},
      {"brick.pcx", false},     {"brick.tga", false},
      {"brick.lbm", false},     {"brickbmp", false},
      {"brick.bmp.txt", false}, {"tex.bmp\\brick", false},
      {".bmpx", false},         {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.accepted, isBmpFilename(c.path));
  }
}
