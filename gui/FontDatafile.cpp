// Walking a font datafile the way Allegro's reader will, checking every size first.
//
// Layout (all numbers big-endian): the magic "slh!" (the rest LZSS-compressed) or "slh.";
// "ALL."; the object count; per object any number of properties ("prop", type, size, bytes),
// then the object type, its stored and its unpacked size, and its bytes. A font object starts
// with a 16-bit kind: 8 or 16 (95 glyphs 8 wide, one byte per row), 0xFFFF (95 colour glyphs)
// or 0, followed by ranges: a 16-bit count, then per range a mono flag byte, the first and
// last character (32 bits each) and one glyph per character. A glyph is its 16-bit width and
// height, then (width + 7) / 8 bytes per row for a mono glyph or width bytes for a colour one.
#include "gui/FontDatafile.h"

#include <allegro.h>

#include <cstdint>

#include "platform/MemoryPackfile.h"

namespace {

constexpr uint32_t tag(const char (&text)[5]) {
  return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
         (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

// The glyph count of the old layouts.
constexpr uint64_t OLD_FONT_GLYPHS = 95;
// The smallest glyph: its width and height.
constexpr uint64_t GLYPH_HEADER_BYTES = 4;

// Reads numbers from a span of bytes; every read fails past its end.
class Span {
 public:
  Span(const std::string& bytes, std::size_t begin, std::size_t end)
      : bytes(&bytes), position(begin), end(end) {}

  std::size_t left() const { return end - position; }
  bool skip(uint64_t count) {
    if (count > left()) return false;
    position += static_cast<std::size_t>(count);
    return true;
  }
  bool number(int byteCount, uint32_t& value) {
    if (static_cast<std::size_t>(byteCount) > left()) return false;
    value = 0;
    for (int i = 0; i < byteCount; ++i) value = (value << 8) | uint8_t((*bytes)[position++]);
    return true;
  }
  // The next `count` bytes as a span of their own, skipped here.
  bool take(uint64_t count, Span& inner) {
    if (count > left()) return false;
    inner = Span(*bytes, position, position + static_cast<std::size_t>(count));
    position += static_cast<std::size_t>(count);
    return true;
  }

 private:
  const std::string* bytes;
  std::size_t position, end;
};

bool checkGlyphs(Span& span, uint64_t count, bool mono) {
  // Allegro makes room for every glyph before reading one.
  if (count > span.left() / GLYPH_HEADER_BYTES) return false;
  for (uint64_t i = 0; i < count; ++i) {
    uint32_t width, height;
    if (!span.number(2, width) || !span.number(2, height)) return false;
    if (!mono && (width == 0 || height == 0)) return false;  // a colour glyph is a bitmap
    uint64_t rowBytes = mono ? (width + 7) / 8 : width;
    if (!span.skip(rowBytes * height)) return false;
  }
  return true;
}

bool checkRanges(Span& span) {
  uint32_t rangeCount;
  if (!span.number(2, rangeCount)) return false;
  for (uint32_t i = 0; i < rangeCount; ++i) {
    uint32_t mono, first, last;
    if (!span.number(1, mono) || !span.number(4, first) || !span.number(4, last)) return false;
    // Allegro takes both as signed; a range that ends before it starts is refused.
    if (int32_t(first) < 0 || int32_t(last) < int32_t(first)) return false;
    if (!checkGlyphs(span, uint64_t(last) - first + 1, mono != 0)) return false;
  }
  return true;
}

bool checkFont(Span& span) {
  uint32_t kind;
  if (!span.number(2, kind)) return false;
  switch (kind) {
    case 8:
    case 16:
      return span.skip(OLD_FONT_GLYPHS * kind);
    case 0xFFFF:
      return checkGlyphs(span, OLD_FONT_GLYPHS, false);
    case 0:
      return checkRanges(span);
    default:
      return false;
  }
}

bool checkObjects(const std::string& plain) {
  Span span(plain, 0, plain.size());
  uint32_t magic, magic2, count;
  if (!span.number(4, magic) || magic != tag("slh.") || !span.number(4, magic2) ||
      magic2 != tag("ALL.") || !span.number(4, count)) {
    return false;
  }
  // Allegro makes room for every object before reading one; the smallest takes 12 bytes.
  if (count == 0 || count > span.left() / 12) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t type;
    if (!span.number(4, type)) return false;
    while (type == tag("prop")) {
      uint32_t propertyType, size;
      if (!span.number(4, propertyType) || !span.number(4, size) || !span.skip(size) ||
          !span.number(4, type)) {
        return false;
      }
    }
    uint32_t stored, unpacked;
    Span font = span;
    // Objects compressed one by one cannot be checked before Allegro unpacks them.
    if (type != tag("FONT") || !span.number(4, stored) || !span.number(4, unpacked) ||
        stored != unpacked || !span.take(stored, font) || !checkFont(font) || font.left() != 0) {
      return false;
    }
  }
  return true;
}

// The LZSS stream after a compressed datafile's magic, unpacked as Allegro would, up to the
// size limit.
bool unpack(const std::string& bytes, std::string& plain) {
  std::string packed = bytes.substr(4);
  PACKFILE* packfile = platform::openMemoryPackfileForReading(packed);
  LZSS_UNPACK_DATA* state = create_lzss_unpack_data();
  bool complete = false;
  if (packfile && state) {
    unsigned char buffer[4096];
    while (plain.size() <= MAX_FONT_DATAFILE_BYTES) {
      int count = lzss_read(packfile, state, sizeof buffer, buffer);
      if (count <= 0) {
        complete = true;
        break;
      }
      plain.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
    }
  }
  if (state) free_lzss_unpack_data(state);
  if (packfile) pack_fclose(packfile);
  return complete;
}

}  // namespace

bool unpackFontDatafile(const std::string& bytes, std::string& plain) {
  plain.clear();
  if (bytes.size() < 4 || bytes.compare(0, 3, "slh") != 0) return false;
  if (bytes[3] == '.') {
    plain = bytes;
  } else if (bytes[3] == '!') {
    plain = "slh.";
    if (!unpack(bytes, plain)) return false;
  } else {
    return false;
  }
  if (checkObjects(plain)) return true;
  plain.clear();
  return false;
}
