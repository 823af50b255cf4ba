// Scanning the object file in place. Sections: number parsing; the scanner over blocks of the
// stream; the vertex and face records; faces on both cores; the file.
#include "model/ObjectFileReader.h"

#include <locale.h>
#include <string.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>

#include "model/Object3D.h"
#include "model/TokenReader.h"

// The scanner's small steps are made inline in the record readers, where they run tens of
// times per record; left to itself the compiler calls them, which costs a fifth of the time.
#define QM_INLINE __attribute__((always_inline)) inline

namespace {

constexpr std::size_t BLOCK_BYTES = 64 * 1024;
constexpr std::size_t MAX_TOKEN = TokenReader::MAX_TOKEN_LENGTH;
static_assert(BLOCK_BYTES > 2 * MAX_TOKEN, "a whole token fits in a block");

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

// ---- The scanner ----

// The white space of the C locale, which TokenReader's isspace() separates tokens with.
inline bool isWhite(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u == ' ' || static_cast<unsigned char>(u - '\t') <= '\r' - '\t';
}

// Tokens of a stream read a block at a time. A token is handed out as a range of the block, so
// it is valid until the next call.
class Scanner {
 public:
  // A view of bytes another scanner holds: it reads [begin, end) and never beyond. With
  // `endOfInput` the end is the end of the file; otherwise reaching it is a wall (hitWall()).
  Scanner(char* begin, char* end, bool endOfInput)
      : source(nullptr), position(begin), limit(end), atEnd(endOfInput), frozen(!endOfInput) {}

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
        if (!refill() && wall) return false;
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

  // The next token as a number. The usual case, a number within the block followed by white
  // space, is parsed where it stands; anything else goes through next().
  QM_INLINE bool integer(int32_t& value) {
    char* p = skipWhite();
    char* start = p;
    if (p < limit && (*p == '-' || *p == '+')) ++p;
    char* digits = p;
    char* stop = limit - digits > 10 ? digits + 10 : limit;
    uint64_t magnitude = 0;
    unsigned digit;
    while (p < stop && (digit = static_cast<unsigned char>(*p) - '0') <= 9) {
      magnitude = magnitude * 10 + digit;
      ++p;
    }
    if (p == digits || p == limit || !isWhite(*p)) return slowInteger(value);
    int64_t parsed = *start == '-' ? -static_cast<int64_t>(magnitude) : magnitude;
    if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<int32_t>(parsed);
    position = p;
    return true;
  }

  QM_INLINE bool number(float& value) {
    char* start = skipWhite();
    float parsed;
    auto result = std::from_chars(start, limit, parsed);
    if (result.ec != std::errc() || result.ptr == limit || !isWhite(*result.ptr) ||
        static_cast<std::size_t>(result.ptr - start) > MAX_TOKEN) {
      return slowNumber(value);
    }
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    position = const_cast<char*>(result.ptr);
    return true;
  }

  // The digit 0 or 1 as a whole token.
  QM_INLINE bool boolean(bool& value) {
    char* p = skipWhite();
    if (limit - p >= 2 && (*p == '0' || *p == '1') && isWhite(p[1])) {
      value = *p == '1';
      position = p + 1;
      return true;
    }
    const char *begin, *end;
    if (!next(begin, end) || end - begin != 1 || (*begin != '0' && *begin != '1')) return false;
    value = *begin == '1';
    return true;
  }

  // Moves past `text` when the input goes on with exactly those bytes and a token boundary
  // follows them. `text` starts with white space, so the tokens it holds are read exactly as
  // next() would read them; the caller skips as many tokens as it holds. For the layout the
  // program writes, this passes the labels between two numbers in one comparison.
  template <std::size_t N>
  QM_INLINE bool literal(const char (&text)[N]) {
    constexpr std::size_t length = N - 1;
    if (static_cast<std::size_t>(limit - position) <= length && !atEnd && !frozen) refill();
    std::size_t available = limit - position;
    if (available < length || std::memcmp(position, text, length) != 0) return false;
    if (available == length ? !atEnd : !isWhite(position[length])) return false;
    position += length;
    return true;
  }

  // While frozen the scanner keeps to the bytes it holds: instead of reading more it stops as
  // at a wall, so that another thread can read the block meanwhile.
  void freeze(bool on) { frozen = on; }
  bool hitWall() const { return wall; }
  void clearWall() { wall = false; }

  char* here() const { return position; }
  char* blockEnd() const { return limit; }
  bool atEndOfInput() const { return atEnd; }
  // Back or forth to a place within the block, after a record parsed elsewhere.
  void moveTo(char* place) { position = place; }

  // Reads ahead until `bytes` unscanned bytes are held, or the input ends.
  void holdAhead(std::size_t bytes) {
    if (static_cast<std::size_t>(limit - position) < bytes && !atEnd) refill();
  }

  // A larger block for a large file; the unscanned bytes stay.
  void growBlock(std::size_t bytes) {
    if (!source || bytes <= block.size()) return;
    std::size_t offset = position - block.data(), held = limit - block.data();
    block.resize(bytes);
    position = block.data() + offset;
    limit = block.data() + held;
  }
  std::size_t blockSize() const { return block.size(); }

  // Bytes not yet scanned, or the largest value when the stream cannot tell.
  uint64_t bytesLeft() const {
    if (!sizeKnown) return std::numeric_limits<uint64_t>::max();
    uint64_t scanned = bytesRead - static_cast<uint64_t>(limit - position);
    return bytesAtStart > scanned ? bytesAtStart - scanned : 0;
  }

 private:
  // Past the white space in the block; the scanner stays where it was.
  QM_INLINE char* skipWhite() const {
    char* p = position;
    while (p < limit && isWhite(*p)) ++p;
    return p;
  }

  bool slowInteger(int32_t& value) {
    const char *begin, *end;
    return next(begin, end) && parseInt(begin, end, value);
  }

  bool slowNumber(float& value) {
    const char *begin, *end;
    return next(begin, end) && parseFloat(begin, end, value);
  }

  // Keeps the unscanned bytes, moved to the front, and reads more behind them.
  bool refill() {
    if (frozen) {
      wall = true;
      return false;
    }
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
  bool frozen = false;
  bool wall = false;
  bool sizeKnown = false;
  uint64_t bytesAtStart = 0;
  uint64_t bytesRead = 0;
};

// ---- Records ----
// Each label is passed either as the literal the program writes or as tokens of any text.

// A vertex record appended to `vertices`; nothing is appended for a malformed record.
bool readVertex(Scanner& s, std::vector<Vertex3D>& vertices) {
  float x, y, z;
  if (!((s.literal("\r\nVTX( x: ") || s.skip(2)) && s.number(x) &&
        (s.literal(" y: ") || s.skip(1)) && s.number(y) && (s.literal(" z: ") || s.skip(1)) &&
        s.number(z) && (s.literal(" )") || s.skip(1)))) {
    return false;
  }
  vertices.emplace_back(x, y, z);
  return true;
}

bool readColor(Scanner& s, Color& color, bool faceLine) {
  int32_t r, g, b;
  bool red = faceLine ? s.literal(" R: ") : s.literal("\r\n            R: ");
  if (!((red || s.skip(1)) && s.integer(r) && (s.literal(" G: ") || s.skip(1)) && s.integer(g) &&
        (s.literal(" B: ") || s.skip(1)) && s.integer(b))) {
    return false;
  }
  color = Color(r, g, b);
  return true;
}

// A face record whose corners name vertices below vertexLimit, appended to `faces`; nothing is
// appended for a malformed record.
bool readFace(Scanner& s, std::vector<Face3D>& faces, int vertexLimit) {
  int32_t count, texture;
  if (!((s.literal("\r\nFace(\r\n      Vcount: ") || s.skip(2)) && s.integer(count) &&
        (s.literal(" Tex: ") || s.skip(1)) && s.integer(texture))) {
    return false;
  }
  if (count != 3 && count != 4) return false;
  Color color;
  bool doubleSided, gouraud;
  if (!(readColor(s, color, true) && (s.literal("\r\n      DSided: ") || s.skip(1)) &&
        s.boolean(doubleSided) && (s.literal(" GRD: ") || s.skip(1)) && s.boolean(gouraud) &&
        (s.literal("\r\n       unused: 0 unused: 0\r\n      unused: 0 unused: 0 unused: 0") ||
         s.skip(10)))) {
    return false;
  }
  Face3D::vtx corners[Face3D::MAX_CORNERS];
  for (int i = 0; i < count; ++i) {
    Face3D::vtx& corner = corners[i];
    if (!((s.literal("\r\n      VTX(\r\n            Ind: ") || s.skip(2)) &&
          s.integer(corner.index) && (s.literal(" TX: ") || s.skip(1)) && s.integer(corner.tx) &&
          (s.literal(" TY: ") || s.skip(1)) && s.integer(corner.ty) &&
          readColor(s, corner.color, false) && (s.literal("  )") || s.skip(1)))) {
      return false;
    }
    if (corner.index < 0 || corner.index >= vertexLimit) return false;
  }
  if (!(s.literal("\r\n)") || s.skip(1))) return false;
  faces.emplace_back(count == 3 ? Face3D::TRIANGLE : Face3D::QUAD, texture, color, doubleSided,
                     gouraud, corners);
  return true;
}

// ---- Sections on both cores ----
// A large section is read a block at a time by two threads. A helper starts at a place in the
// second half of the block where a record seems to begin, the record start the program writes
// ("\r\nFace(\r\n", say); this thread reads on from where it stands. When this thread's last
// record ends exactly there, the helper read what this thread would have read (reading depends
// on nothing but the place it starts) and its records join the list; when it does not (the
// place lay inside a record, say), the helper's records are dropped and reading goes on here.
// Either way every record is read as a reading from the start would read it.

// Files from this size on are read on both cores, in blocks of a sixteenth of the file.
constexpr uint64_t PARALLEL_FILE_BYTES = 16 * 1024 * 1024;
constexpr std::size_t MAX_BLOCK_BYTES = 8 * 1024 * 1024;

struct VertexSection {
  using Record = Vertex3D;
  static constexpr char START[] = "\r\nVTX( x: ";
  static bool read(Scanner& s, std::vector<Vertex3D>& records, int) {
    return readVertex(s, records);
  }
};

struct FaceSection {
  using Record = Face3D;
  static constexpr char START[] = "\r\nFace(\r\n";
  static bool read(Scanner& s, std::vector<Face3D>& records, int vertexLimit) {
    return readFace(s, records, vertexLimit);
  }
};

template <typename Section>
class SectionReader {
 public:
  using Record = typename Section::Record;

  SectionReader(Scanner& s, std::vector<Record>& records, int32_t count, int vertexLimit)
      : s(s), records(records), count(static_cast<std::size_t>(count)), vertexLimit(vertexLimit) {}

  // All the section's records; false for a malformed one.
  bool readAll(bool bothCores) {
    // After a block that could not be split (a file without the program's line ends, say), a
    // stretch is read here alone before the next try, so the search for a place stays cheap.
    int aloneUntilNextTry = 0;
    while (records.size() < count) {
      if (bothCores && --aloneUntilNextTry <= 0) {
        Progress progress = readBlockOnBothCores();
        if (progress == MALFORMED) return false;
        if (progress == READ_ON) continue;
        aloneUntilNextTry = 4096;
      }
      if (!Section::read(s, records, vertexLimit)) return false;
    }
    return true;
  }

 private:
  enum Progress { NOT_SPLIT, READ_ON, MALFORMED };

  // What the helper read: its records, and why it stopped.
  struct Ahead {
    std::vector<Record> records;  // kept from block to block, with its memory
    char* end = nullptr;          // where the first record not read begins
    bool malformed = false;       // that record is malformed, or the file ends before it
    bool failed = false;          // the helper could not run to the end (out of memory)
  };

  // Up to `wanted` records from `start` to the end of the block.
  static void readAhead(char* start, char* blockEnd, bool endOfInput, std::size_t wanted,
                        int vertexLimit, Ahead& ahead) {
    try {
      Scanner view(start, blockEnd, endOfInput);
      while (ahead.records.size() < wanted) {
        char* recordStart = view.here();
        if (!Section::read(view, ahead.records, vertexLimit)) {
          ahead.end = recordStart;
          ahead.malformed = !view.hitWall();
          return;
        }
      }
      ahead.end = view.here();
    } catch (...) {
      ahead.failed = true;
    }
  }

  Progress readBlockOnBothCores() {
    s.holdAhead(s.blockSize() / 2);
    char* from = s.here();
    char* to = s.blockEnd();
    if (to - from < 64 * 1024) return NOT_SPLIT;
    char* middle = from + (to - from) / 2;
    char* split =
        static_cast<char*>(memmem(middle, to - middle, Section::START, sizeof Section::START - 1));
    if (!split) return NOT_SPLIT;

    ahead.records.clear();
    ahead.malformed = ahead.failed = false;
    std::thread helper;
    try {
      helper = std::thread(readAhead, split, to, s.atEndOfInput(), count - records.size(),
                           vertexLimit, std::ref(ahead));
    } catch (...) {
      return NOT_SPLIT;
    }

    // This thread's share, up to the place the helper started from.
    s.freeze(true);
    bool malformed = false;
    while (records.size() < count && s.here() < split) {
      char* recordStart = s.here();
      if (!Section::read(s, records, vertexLimit)) {
        if (s.hitWall()) {
          s.moveTo(recordStart);  // read again once the block moves on
        } else {
          malformed = true;
        }
        break;
      }
    }
    s.freeze(false);
    s.clearWall();
    helper.join();

    if (malformed) return MALFORMED;
    if (s.here() != split || ahead.failed) return READ_ON;
    const std::size_t needed = count - records.size();
    if (ahead.malformed && ahead.records.size() < needed) return MALFORMED;
    std::size_t taken = std::min(ahead.records.size(), needed);
    records.insert(records.end(), ahead.records.begin(), ahead.records.begin() + taken);
    if (taken < needed) s.moveTo(ahead.end);
    return READ_ON;
  }

  Scanner& s;
  std::vector<Record>& records;
  const std::size_t count;
  const int vertexLimit;
  Ahead ahead;
};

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
  if (!(s.skip(1) && s.integer(vertexCount) && s.skip(1) && s.integer(faceCount) &&
        vertexCount >= 0 && faceCount >= 0 && s.skip(1))) {
    return Object3D::LOAD_NOT_OBJECT;
  }
  const uint64_t size = s.bytesLeft();
  const bool bothCores = size >= PARALLEL_FILE_BYTES &&
                         size != std::numeric_limits<uint64_t>::max() &&
                         std::thread::hardware_concurrency() > 1;
  if (bothCores) s.growBlock(std::min<uint64_t>(size / 16, MAX_BLOCK_BYTES));

  // The counts bound the loops; the lists are reserved for no more records than the bytes left
  // can hold, and grow if the stream cannot tell its size.
  vertices.reserve(static_cast<std::size_t>(
      std::min<uint64_t>(vertexCount, s.bytesLeft() / MIN_VERTEX_RECORD_BYTES)));
  if (!SectionReader<VertexSection>(s, vertices, vertexCount, 0).readAll(bothCores) || !s.skip(1)) {
    return Object3D::LOAD_NOT_OBJECT;
  }
  faces.reserve(static_cast<std::size_t>(
      std::min<uint64_t>(faceCount, s.bytesLeft() / MIN_FACE_RECORD_BYTES)));
  const int vertexLimit = static_cast<int>(vertices.size());
  if (!SectionReader<FaceSection>(s, faces, faceCount, vertexLimit).readAll(bothCores)) {
    return Object3D::LOAD_NOT_OBJECT;
  }
  return Object3D::LOAD_OK;
}
