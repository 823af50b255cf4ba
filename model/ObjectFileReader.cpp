// Scanning the object file in place. Sections: the scanner over blocks of the stream; number
// parsing; the vertex and face records; the file.
#include "model/ObjectFileReader.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "model/Object3D.h"
#include "model/TokenReader.h"

namespace {

// ---- The scanner ----

constexpr std::size_t BLOCK_BYTES = 64 * 1024;
constexpr std::size_t MAX_TOKEN = TokenReader::MAX_TOKEN_LENGTH;
static_assert(BLOCK_BYTES > 2 * MAX_TOKEN, "a whole token fits in a block");

// The white space of the C locale, which TokenReader's isspace() separates tokens with.
inline bool isWhite(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || static_cast<unsigned char>(u - '\t') <= '\r' - '\t';
}

// Tokens of a stream read a block at a time. A token is handed out as a range of the block, so
// it is valid until the next call.
class Scanner {
 public:
  explicit Scanner(std::streambuf* source) : source(source), block(BLOCK_BYTES) {
    position = limit = block.data();
    if (!source) return;
    // The bytes left, when the stream can tell: they bound what the counts may reserve.
    std::streampos here = source->pubseekoff(0, std::ios::cur, std::ios::in);
    std::streampos last = source->pubseekoff(0, std::ios::end, std::ios::in);
    if (here != std::streampos(-1) && last != std::streampos(-1) &&
        source->pubseekpos(here, std::ios::in) == here && last >= here) {
      sizeKnown = true;
      bytesAtStart = static_cast<uint64_t>(last - here);
    }
  }

  // The next token as [begin, end); false at the end of the input or for a token longer than
  // MAX_TOKEN, which is refused before it is read whole.
  bool next(const char*& begin, const char*& end) {
    for (;;) {
      while (position < limit && isWhite(*position)) ++position;
      if (position == limit) {
        if (!refill()) return false;
        continue;
      }
      char* tokenEnd = position;
      while (tokenEnd < limit && !isWhite(*tokenEnd)) ++tokenEnd;
      if (static_cast<std::size_t>(tokenEnd - position) > MAX_TOKEN) return false;
      // A token that reaches the end of the block may go on in the next one; the refill moves
      // it, so it is scanned again.
      if (tokenEnd == limit && !atEnd) {
        refill();
        continue;
      }
      begin = position;
      end = tokenEnd;
      position = tokenEnd;
      return true;
    }
  }

  bool skip(int count) {
    const char *begin, *end;
    for (int i = 0; i < count; ++i) {
      if (!next(begin, end)) return false;
    }
    return true;
  }

  // Moves past `text` when the input goes on with exactly those bytes and a token boundary
  // follows them. `text` starts with white space, so the tokens it holds are read exactly as
  // next() would read them; the caller skips as many tokens as it holds. For the layout the
  // program writes, this passes the labels between two numbers in one comparison.
  template <std::size_t N>
  bool literal(const char (&text)[N]) {
    constexpr std::size_t length = N - 1;
    if (static_cast<std::size_t>(limit - position) <= length && !atEnd) refill();
    std::size_t available = limit - position;
    if (available < length || std::memcmp(position, text, length) != 0) return false;
    if (available == length ? !atEnd : !isWhite(position[length])) return false;
    position += length;
    return true;
  }

  // Bytes not yet scanned, or the largest value when the stream cannot tell.
  uint64_t bytesLeft() const {
    if (!sizeKnown) return std::numeric_limits<uint64_t>::max();
    uint64_t scanned = bytesRead - static_cast<uint64_t>(limit - position);
    return bytesAtStart > scanned ? bytesAtStart - scanned : 0;
  }

 private:
  // Keeps the unscanned bytes, moved to the front, and reads more behind them.
  bool refill() {
    if (atEnd || !source) {
      atEnd = true;
      return false;
    }
    std::size_t kept = limit - position;
    std::memmove(block.data(), position, kept);
    position = block.data();
    limit = position + kept;
    std::streamsize got = source->sgetn(limit, block.size() - kept);
    if (got <= 0) {
      atEnd = true;
      return false;
    }
    limit += got;
    bytesRead += static_cast<uint64_t>(got);
    return true;
  }

  std::streambuf* source;
  std::vector<char> block;
  char* position;
  char* limit;
  bool atEnd = false;
  bool sizeKnown = false;
  uint64_t bytesAtStart = 0;
  uint64_t bytesRead = 0;
};

// ---- Numbers: whole tokens, as TokenReader parses them ----

// Optional sign and decimal digits, at most 20 bytes in all, within 32 bits.
bool parseInt(const char* begin, const char* end, int32_t& value) {
  std::size_t length = end - begin;
  if (length == 0 || length > 20) return false;
  bool negative = *begin == '-';
  if (*begin == '-' || *begin == '+') ++begin;
  if (begin == end) return false;
  while (end - begin > 1 && *begin == '0') ++begin;
  if (end - begin > 10) return false;
  int64_t magnitude = 0;
  for (; begin < end; ++begin) {
    unsigned digit = static_cast<unsigned char>(*begin) - '0';
    if (digit > 9) return false;
    magnitude = magnitude * 10 + digit;
  }
  int64_t parsed = negative ? -magnitude : magnitude;
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

// The C locale for strtof: Allegro's X11 keyboard sets the process locale from the
// environment, and a decimal comma there must not change how files read.
locale_t cLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Any token strtof reads whole to a finite value. std::from_chars reads the common forms; the
// rest (a leading '+', hexadecimal, values that round to zero or beyond float's range) go to
// strtof in the C locale, so both agree with TokenReader to the bit.
bool parseFloat(const char* begin, const char* end, float& value) {
  float parsed;
  auto result = std::from_chars(begin, end, parsed);
  if (result.ec == std::errc() && result.ptr == end) {
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
  }
  char text[MAX_TOKEN + 1];
  std::size_t length = end - begin;
  std::memcpy(text, begin, length);
  text[length] = '\0';
  char* stop = nullptr;
  locale_t c = cLocale();
  parsed = c ? strtof_l(text, &stop, c) : std::strtof(text, &stop);
  if (stop != text + length || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool readInt(Scanner& scanner, int32_t& value) {
  const char *begin, *end;
  return scanner.next(begin, end) && parseInt(begin, end, value);
}

bool readFloat(Scanner& scanner, float& value) {
  const char *begin, *end;
  return scanner.next(begin, end) && parseFloat(begin, end, value);
}

bool readBool(Scanner& scanner, bool& value) {
  const char *begin, *end;
  if (!scanner.next(begin, end) || end - begin != 1 || (*begin != '0' && *begin != '1')) {
    return false;
  }
  value = *begin == '1';
  return true;
}

// ---- Records ----
// Each label is passed either as the literal the program writes or as tokens of any text.

bool readVertex(Scanner& s, Vertex3D& vertex) {
  float x, y, z;
  if (!((s.literal("\r\nVTX( x: ") || s.skip(2)) && readFloat(s, x) &&
        (s.literal(" y: ") || s.skip(1)) && readFloat(s, y) &&
        (s.literal(" z: ") || s.skip(1)) && readFloat(s, z) && (s.literal(" )") || s.skip(1)))) {
    return false;
  }
  vertex = Vertex3D(x, y, z);
  return true;
}

bool readColor(Scanner& s, Color& color, bool faceLine) {
  int32_t r, g, b;
  bool red = faceLine ? s.literal(" R: ") : s.literal("\r\n            R: ");
  if (!((red || s.skip(1)) && readInt(s, r) && (s.literal(" G: ") || s.skip(1)) &&
        readInt(s, g) && (s.literal(" B: ") || s.skip(1)) && readInt(s, b))) {
    return false;
  }
  color.setRGB(r, g, b);
  return true;
}

// A face record whose corners name vertices below vertexLimit, into `face`.
bool readFace(Scanner& s, Face3D& face, int vertexLimit) {
  int32_t count, texture;
  if (!((s.literal("\r\nFace(\r\n      Vcount: ") || s.skip(2)) && readInt(s, count) &&
        (s.literal(" Tex: ") || s.skip(1)) && readInt(s, texture))) {
    return false;
  }
  if (count != 3 && count != 4) return false;
  face = Face3D(count == 3 ? Face3D::TRIANGLE : Face3D::QUAD);
  face.setTexture(texture);
  Color color;
  bool doubleSided, gouraud;
  if (!(readColor(s, color, true) && (s.literal("\r\n      DSided: ") || s.skip(1)) &&
        readBool(s, doubleSided) && (s.literal(" GRD: ") || s.skip(1)) && readBool(s, gouraud) &&
        (s.literal("\r\n       unused: 0 unused: 0\r\n      unused: 0 unused: 0 unused: 0") ||
         s.skip(10)))) {
    return false;
  }
  face.setColor(color);
  face.setDoubleSided(doubleSided);
  face.setGouraud(gouraud);
  for (int i = 0; i < count; ++i) {
    Face3D::vtx corner;
    int32_t index;
    if (!((s.literal("\r\n      VTX(\r\n            Ind: ") || s.skip(2)) && readInt(s, index) &&
          (s.literal(" TX: ") || s.skip(1)) && readInt(s, corner.tx) &&
          (s.literal(" TY: ") || s.skip(1)) && readInt(s, corner.ty) &&
          readColor(s, corner.color, false) && (s.literal("  )") || s.skip(1)))) {
      return false;
    }
    if (index < 0 || index >= vertexLimit) return false;
    corner.index = index;
    face.setVertex(i, &corner);
  }
  return s.literal("\r\n)") || s.skip(1);
}

}  // namespace

// ---- The file ----

int ObjectFileReader::read(std::istream& in, std::vector<Vertex3D>& vertices,
                           std::vector<Face3D>& faces) {
  Scanner s(in.rdbuf());
  const char *begin, *end;
  const std::size_t headerLength = std::strlen(Object3D::FILE_HEADER);
  if (!s.next(begin, end) || static_cast<std::size_t>(end - begin) != headerLength ||
      std::memcmp(begin, Object3D::FILE_HEADER, headerLength) != 0) {
    return Object3D::LOAD_NOT_OBJECT;
  }
  int32_t vertexCount, faceCount;
  if (!(s.skip(1) && readInt(s, vertexCount) && s.skip(1) && readInt(s, faceCount) &&
        vertexCount >= 0 && faceCount >= 0 && s.skip(1))) {
    return Object3D::LOAD_NOT_OBJECT;
  }

  // The counts bound the loops; the lists are reserved for no more records than the bytes left
  // can hold, and grow if the stream cannot tell its size.
  vertices.reserve(static_cast<std::size_t>(
      std::min<uint64_t>(vertexCount, s.bytesLeft() / MIN_VERTEX_RECORD_BYTES)));
  Vertex3D vertex;
  for (int32_t i = 0; i < vertexCount; ++i) {
    if (!readVertex(s, vertex)) return Object3D::LOAD_NOT_OBJECT;
    vertices.push_back(vertex);
  }
  if (!s.skip(1)) return Object3D::LOAD_NOT_OBJECT;

  faces.reserve(static_cast<std::size_t>(
      std::min<uint64_t>(faceCount, s.bytesLeft() / MIN_FACE_RECORD_BYTES)));
  const int vertexLimit = static_cast<int>(vertices.size());
  Face3D face;
  for (int32_t i = 0; i < faceCount; ++i) {
    if (!readFace(s, face, vertexLimit)) return Object3D::LOAD_NOT_OBJECT;
    faces.push_back(face);
  }
  return Object3D::LOAD_OK;
}
