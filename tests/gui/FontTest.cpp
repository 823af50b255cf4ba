// A font that could not be loaded holds nothing, so elements fall back to Allegro's font.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gui/Font.h"
#include "platform/MemoryPackfile.h"
#include "tests/TempDir.h"

namespace {

void appendBigEndian(std::string& bytes, uint32_t value, int byteCount = 4) {
  for (int shift = 8 * (byteCount - 1); shift >= 0; shift -= 8) {
    bytes += static_cast<char>(value >> shift);
  }
}

// An uncompressed datafile holding the given font objects.
std::string datafile(const std::vector<std::string>& fonts) {
  std::string bytes = "slh.ALL.";
  appendBigEndian(bytes, fonts.size());
  for (const std::string& font : fonts) {
    bytes += "FONT";
    appendBigEndian(bytes, font.size());
    appendBigEndian(bytes, font.size());
    bytes += font;
  }
  return bytes;
}

// A font of the oldest layout: 95 glyphs 8 pixels square, every row 0x55.
std::string font8x8() { return std::string("\0\x08", 2) + std::string(95 * 8, '\x55'); }

// A font of ranges, each range one mono flag and the first and last character, each glyph
// `width` x `height` (rows of (width + 7) / 8 bytes for mono, width bytes for colour).
std::string rangeFont(bool mono, uint32_t first, uint32_t last, int width, int height) {
  std::string font;
  appendBigEndian(font, 0, 2);
  appendBigEndian(font, 1, 2);
  font += static_cast<char>(mono ? 1 : 0);
  appendBigEndian(font, first);
  appendBigEndian(font, last);
  for (uint32_t c = first; c <= last && c - first < 300; ++c) {
    appendBigEndian(font, width, 2);
    appendBigEndian(font, height, 2);
    font += std::string((mono ? (width + 7) / 8 : width) * height, '\x07');
  }
  return font;
}

// The same datafile compressed as Allegro's own writer compresses it.
std::string compressed(const std::string& plain) {
  std::string packed;
  PACKFILE* packfile = platform::openMemoryPackfileForWriting(packed);
  LZSS_PACK_DATA* state = create_lzss_pack_data();
  std::string body = plain.substr(4);
  lzss_write(packfile, state, body.size(), reinterpret_cast<unsigned char*>(&body[0]), 1);
  free_lzss_pack_data(state);
  pack_fclose(packfile);
  return "slh!" + packed;
}

}  // namespace

TEST(Font, WhatIsNotADatafileLeavesTheFontEmpty) {
  TempDir dir;
  dir.write("text.dat", "not a datafile at all\n");
  dir.write("empty.dat", "");
  for (const std::string& path :
       {dir.file("missing.dat"), dir.file("text.dat"), dir.file("empty.dat"), dir.path()}) {
    SCOPED_TRACE(path);
    Font font;
    EXPECT_EQ(-1, font.open(path));
    EXPECT_EQ(nullptr, font.getAllegroFont());
    Font constructed(path);
    EXPECT_EQ(nullptr, constructed.getAllegroFont());
  }
}

TEST(Font, EmptyFontClosesSafely) {
  Font font;
  font.close();
  font.close();
  EXPECT_EQ(nullptr, font.getAllegroFont());
}

// Allegro would read "f#g.dat" as the object "g.dat" inside the datafile "f", and a forged "f"
// overflows a buffer inside Allegro. The font must come from "f#g.dat" itself.
TEST(Font, NameWithHashLoadsThatFileAndNeverTheDatafileBeforeIt) {
  TempDir dir;
  dir.write("f#g.dat", datafile({font8x8()}));
  std::filesystem::copy_file(QM_TEST_DATA "/malformed/datafile-name-past-buffer.dat",
                             dir.file("f"));
  Font font;
  ASSERT_EQ(0, font.open(dir.file("f#g.dat")));
  ASSERT_NE(nullptr, font.getAllegroFont());
  EXPECT_EQ(8, text_height(font.getAllegroFont()));
}

TEST(Font, EveryCollectedMalformedDatafileHoldsNoFont) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QM_TEST_DATA "/malformed")) {
    if (entry.path().extension() != ".dat") continue;
    SCOPED_TRACE(entry.path().string());
    Font font;
    font.open(entry.path().string());
    EXPECT_EQ(nullptr, font.getAllegroFont());
    ++count;
  }
  EXPECT_GT(count, 0);
}

TEST(Font, ReadsEveryLayoutAllegroWrites) {
  TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
    int height, widthOfA;
  } cases[] = {
      {"8 x 8", datafile({font8x8()}), 8, 8},
      {"mono range", datafile({rangeFont(true, 'A', 'B', 12, 3)}), 3, 12},
      {"colour range", datafile({rangeFont(false, 'A', 'A', 2, 5)}), 5, 2},
      {"two fonts", datafile({font8x8(), rangeFont(true, 'A', 'A', 1, 1)}), 8, 8},
      {"compressed", compressed(datafile({rangeFont(true, 'A', 'Z', 9, 10)})), 10, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("font.dat", c.bytes);
    Font font;
    ASSERT_EQ(0, font.open(dir.file("font.dat")));
    ASSERT_NE(nullptr, font.getAllegroFont());
    EXPECT_EQ(c.height, text_height(font.getAllegroFont()));
    EXPECT_EQ(c.widthOfA, text_length(font.getAllegroFont(), "A"));
  }
}

// Forged or damaged datafiles are refused before Allegro reads them; several of these would
// make its reader crash or allocate whatever the file asks for.
TEST(Font, ForgedSizesAreRefusedBeforeAllegroReadsThem) {
  TempDir dir;
  std::string tooManyObjects = datafile({font8x8()});
  tooManyObjects[11] = 100;
  std::string unknownObject = datafile({font8x8()});
  unknownObject.replace(12, 4, "AAAA");
  std::string propertyPastTheEnd = "slh.ALL.";
  appendBigEndian(propertyPastTheEnd, 1);
  propertyPastTheEnd += "propNAME";
  appendBigEndian(propertyPastTheEnd, 0x7fffffff);
  std::string hugeGlyph = rangeFont(false, 'A', 'A', 2, 5);
  hugeGlyph.replace(13, 4, "\xff\xff\xff\xff");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"more objects than the file holds", tooManyObjects},
      {"an object type Allegro has no reader for", unknownObject},
      {"a property past the end", propertyPastTheEnd},
      {"a glyph larger than the file", datafile({hugeGlyph})},
      {"a range of four billion characters", datafile({rangeFont(true, 0, 0xfffffffe, 8, 8)})},
      {"a range that ends before it starts", datafile({rangeFont(true, 'B', 'A', 8, 8)})},
      {"a font shorter than its glyphs", datafile({font8x8().substr(0, 100)})},
      {"bytes after the last glyph", datafile({font8x8() + "x"})},
      {"an unknown font layout", datafile({std::string("\0\x07", 2)})},
      {"no objects", datafile({})},
      {"a truncated compressed file", compressed(datafile({font8x8()})).substr(0, 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("forged.dat", c.bytes);
    Font font;
    EXPECT_EQ(-1, font.open(dir.file("forged.dat")));
    EXPECT_EQ(nullptr, font.getAllegroFont());
  }
}
