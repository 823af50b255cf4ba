// The bad inputs of each file format, built from the format's golden file under
// tests/data/golden/, with the result code each must give.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TempDir.h"

namespace bad_input {

// How a case is put on disk: FILE writes its bytes, DIRECTORY and FIFO make that kind of entry at
// the path instead, and VANISHED writes the bytes and then removes the file again.
enum class Kind { FILE, DIRECTORY, FIFO, VANISHED };

// One bad input: the bytes to load and the result code the loader must give for them.
struct Case {
  std::string name;
  std::string bytes;
  int expected;
  bool sameAsGolden = false;  // loads as the golden file does
  Kind kind = Kind::FILE;
};

// One change to the golden file: the first `from` becomes `to` (text), or the bytes at
// `offset` are overwritten with `to` (binary, when `from` is empty).
struct Edit {
  std::string name, from, to;
  int expected;
  bool sameAsGolden = false;
  // Where the bytes are overwritten; it is read only when from is empty.
  std::size_t offset = 0;
};

// What casesFor needs from a format: its golden file, its codes for an unopenable path and for
// foreign bytes, and a way to judge a cut-off file.
struct Format {
  std::string goldenName;
  int notOpened;  // a path that cannot be opened
  int invalid;    // bytes that are not of this format
  bool text;      // line ends and white space do not matter
  // Gives the expected code for a prefix of the golden file. This differs per format: some accept
  // any prefix that holds every word, others only the whole file.
  std::function<int(const std::string& prefix, const std::string& golden)> prefixResult;
  std::vector<Edit> edits;
};

inline std::string golden(const std::string& name) {
  // Binary mode keeps the golden file's bytes, line ends included, exactly as stored.
  std::ifstream in(std::string(QM_TEST_DATA) + "/golden/" + name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

inline std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains from, as \r\n
  // contains \n, is not replaced again: "a\nb" becomes "a\r\nb" and the next search starts at 3.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

inline std::string withoutTrailingSpace(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

// Counts words split on white space, the way stream extraction reads a text format.
inline std::size_t tokenCount(const std::string& s) {
  std::istringstream in(s);
  std::string token;
  std::size_t count = 0;
  while (in >> token) ++count;
  return count;
}

// The same bytes every run: a linear congruential generator.
inline std::string garbage(std::size_t size, uint32_t start) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    // The state advances from the seed with fixed constants. Each byte is the state's top 8 bits,
    // which repeat less often than its low ones, and a different seed gives a different stream.
    start = start * 1664525u + 1013904223u;
    c = static_cast<char>(start >> 24);
  }
  return bytes;
}

inline std::string firstToken(const std::string& s) {
  std::istringstream in(s);
  std::string token;
  in >> token;
  return token;
}

inline std::vector<Case> casesFor(const Format& format) {
  // Cases come in this order: generic bad inputs, every prefix, the format's edits, line-end and
  // size variants, then paths that are no regular file.
  const std::string original = golden(format.goldenName);
  std::vector<Case> cases;
  // A text format's header is its first word. A binary format's header is its first 14 bytes,
  // which is the length of a BMP file header.
  const std::string header = format.text ? firstToken(original) : original.substr(0, 14);
  cases.push_back({"empty", "", format.invalid});
  cases.push_back({"header only", header, format.invalid});
  std::string wrong = original;
  // XOR with 0x20 changes one header byte. It swaps the case of a letter, as the M in BM becomes
  // m, and turns a digit such as 0 (0x30) into a control byte (0x10).
  wrong[format.text ? header.size() - 1 : 1] ^= 0x20;
  cases.push_back({"wrong header", wrong, format.invalid});
  // Lengths run from 0 to the full size inclusive, so the whole golden file is the last prefix.
  // whole marks prefixes that lack only trailing white space; these must load as the golden file
  // does.
  for (std::size_t length = 0; length <= original.size(); ++length) {
    std::string prefix = original.substr(0, length);
    bool whole = length >= withoutTrailingSpace(original).size();
    cases.push_back({"first " + std::to_string(length) + " bytes", prefix,
                     format.prefixResult(prefix, original), whole});
  }
  for (const Edit& edit : format.edits) {
    std::string changed = original;
    if (edit.from.empty()) {
      // A binary edit overwrites to.size() bytes in place, so the file keeps its length and every
      // other offset.
      changed.replace(edit.offset, edit.to.size(), edit.to);
    } else {
      std::size_t at = changed.find(edit.from);
      // Throws when the text is missing from the golden file, so a changed golden file cannot
      // leave an edit testing unchanged bytes.
      if (at == std::string::npos) throw std::logic_error("no " + edit.from + " to edit");
      changed.replace(at, edit.from.size(), edit.to);
    }
    cases.push_back({edit.name, changed, edit.expected, edit.sameAsGolden});
  }
  if (format.text) {
    // Line ends are first made LF alone, so a golden file with CR LF does not turn into CR CR LF.
    const std::string lf = replaceAll(original, "\r\n", "\n");
    cases.push_back({"CR LF line ends", replaceAll(lf, "\n", "\r\n"), 0, true});
    cases.push_back({"LF line ends", lf, 0, true});
    cases.push_back({"CR line ends", replaceAll(lf, "\n", "\r"), 0, true});
    // Drops the final line end and any white space before it.
    cases.push_back({"no final line end", withoutTrailingSpace(original), 0, true});
    cases.push_back({"tabs for blanks", replaceAll(original, " ", "\t"), 0, true});
    // Every LF becomes a space, so the words stay apart on one line.
    cases.push_back({"everything on one line", replaceAll(lf, "\n", " "), 0, true});
    // The header must match exactly; a byte order mark makes it another word.
    cases.push_back({"UTF-8 byte order mark", "\xEF\xBB\xBF" + original, format.invalid});
    // 10u << 20 is 10,485,760 bytes. It is used once as a word after the header, then once as the
    // header itself.
    cases.push_back({"10 MB token", header + " " + std::string(10u << 20, 'x'), format.invalid});
    cases.push_back({"10 MB header token", std::string(10u << 20, 'x'), format.invalid});
  } else {
    // A binary format gets its 14 header bytes followed by 10 MB of generated bytes.
    cases.push_back({"10 MB after the magic", header + garbage(10u << 20, 7), format.invalid});
  }
  // Seeds 1, 2 and 7 give three different byte streams.
  cases.push_back({"binary garbage", garbage(65536, 1), format.invalid});
  cases.push_back(
      {"header, then binary garbage", header + " " + garbage(65536, 2), format.invalid});
  // These three cases expect the format's code for an unopenable path. The vanished file carries
  // the golden bytes, though no file remains to read.
  cases.push_back({"a directory", "", format.notOpened, false, Kind::DIRECTORY});
  cases.push_back({"a FIFO", "", format.notOpened, false, Kind::FIFO});
  cases.push_back(
      {"a file that vanished before the open", original, format.notOpened, false, Kind::VANISHED});
  return cases;
}

// Puts the case on disk under the golden file's name and returns its path.
inline std::string materialise(const Case& c, const TempDir& dir, const std::string& name) {
  // The entry gets the golden file's name, so only its content or kind differs from the golden
  // case.
  std::string path = dir.file(name);
  switch (c.kind) {
    case Kind::DIRECTORY:
      ::mkdir(path.c_str(), 0755);
      break;
    case Kind::FIFO:
      ::mkfifo(path.c_str(), 0600);
      break;
    case Kind::FILE:
    case Kind::VANISHED:
      dir.write(name, c.bytes);
      // Written, then unlinked at once, so the path names nothing when the loader runs.
      if (c.kind == Kind::VANISHED) ::unlink(path.c_str());
      break;
  }
  return path;
}

inline void clean(const TempDir& dir) {
  // Every entry goes, directories included, so the next case can make its own entry under the same
  // name; mkdir and mkfifo fail where an entry already exists.
  for (const std::string& entry : dir.entries()) std::filesystem::remove_all(dir.file(entry));
}

inline std::string numberField(uint32_t value) {
  // Four bytes, least significant first: 4096 gives 00 10 00 00.
  return std::string{static_cast<char>(value), static_cast<char>(value >> 8),
                     static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
}

inline Format objectFormat() {
  // A path that cannot be opened gives 1 and any other bad object file gives 2. A prefix loads
  // only once it holds every byte up to the last one that is not white space.
  const int invalid = 2;
  Format format{"cube.POB",
                1,
                invalid,
                true,
                [](const std::string& prefix, const std::string& original) {
                  return prefix.size() >= withoutTrailingSpace(original).size() ? 0 : 2;
                },
                {}};
  const struct {
    const char* field;
    const char* value;
  } fields[] = {{"Vertices: 5", "-1"},
                {"Vertices: 5", "2147483648"},
                {"Vertices: 5", "6"},
                {"Faces: 2", "-1"},
                {"Faces: 2", "2147483648"},
                {"Faces: 2", "3"},
                {"Vcount: 4", "0"},
                {"Vcount: 4", "2"},
                {"Vcount: 4", "5"},
                {"Ind: 4", "-1"},
                {"Ind: 4", "5"},
                {"x: 100", "1e999"},
                {"x: 100", "nan"},
                {"GRD: 1", "2"},
                {"Tex: 0", "99999999999"},
                {"Vertices: 5", "5abc"}};
  for (const auto& f : fields) {
    std::string field = f.field;
    // The label keeps the text through the first space, so Vertices: 5 with -1 becomes Vertices:
    // -1, which also names the case.
    std::string label = field.substr(0, field.find(' ') + 1);
    format.edits.push_back({label + f.value, field, label + f.value, invalid});
  }
  return format;
}

inline Format projectFormat() {
  // Codes: 2 for a path that cannot be opened, 3 for anything else that is refused.
  const int invalid = 3;
  Format format{"village.PRO",
                2,
                invalid,
                true,
                [](const std::string& prefix, const std::string& original) {
                  const std::string section = "------TEXTURESET------";
                  // A prefix loads once it holds the whole ------TEXTURESET------ marker, so any
                  // cut after the marker still gives 0.
                  return prefix.size() >= original.find(section) + section.size() ? 0 : 3;
                },
                {}};
  // Each count replaces the golden file's 3: a negative count, one past 32 bits, one too many, one
  // too few, and a word.
  for (const char* count : {"-1", "2147483648", "4", "2", "three"}) {
    format.edits.push_back({std::string("Filecount: ") + count, "Filecount: 3",
                            std::string("Filecount: ") + count, invalid});
  }
  format.edits.push_back(
      {"an object file outside the project", "hut!1.POB", "../hut.POB", invalid});
  format.edits.push_back({"the set named like an object", "textures.txs", "crate.POB", invalid});
  // Naming crate.POB twice is accepted with result 0.
  format.edits.push_back({"a repeated object file is dropped", "hut!1.POB", "crate.POB", 0});
  return format;
}

// Codes: 1 for a path that cannot be opened, 2 for a malformed set, 3 for a set whose bitmaps
// cannot be used.
inline Format textureSetFormat() {
  Format format{"textures.txs",
                1,
                2,
                true,
                [](const std::string& prefix, const std::string& original) {
                  // A prefix missing a word is malformed and gives 2. A prefix with every word but
                  // cut short of the last byte gives 3, the same code as an unusable bitmap.
                  if (tokenCount(prefix) < tokenCount(original)) return 2;
                  return prefix.size() >= withoutTrailingSpace(original).size() ? 0 : 3;
                },
                {}};
  for (const char* count : {"-1", "2147483648", "3", "two"}) {
    format.edits.push_back({std::string("Texturecount: ") + count, "Texturecount: 2",
                            std::string("Texturecount: ") + count, 2});
  }
  // A set of zero textures is valid.
  format.edits.push_back({"Texturecount: 0", "Texturecount: 2", "Texturecount: 0", 0});
  // Named files that are no bitmaps; see writeSetBitmaps.
  for (const char* name : {"missing.bmp", "folder.bmp", "pipe.bmp", "huge.bmp", "tile.png"}) {
    // Replaces the first tile.bmp with a name that writeSetBitmaps gives a troublesome entry, or
    // with one it never writes (missing.bmp, tile.png).
    format.edits.push_back({std::string("a bitmap named ") + name, "tile.bmp", name, 3});
  }
  return format;
}

// The bitmaps textures.txs names, and the troublesome files the texture set cases name.
inline void writeSetBitmaps(const TempDir& bitmaps) {
  // The two bitmaps that textures.txs names, copied from the golden files.
  bitmaps.write("tile.bmp", golden("tile.bmp"));
  bitmaps.write("brick wall.bmp", golden("brick wall.bmp"));
  ::mkdir(bitmaps.file("folder.bmp").c_str(), 0755);
  ::mkfifo(bitmaps.file("pipe.bmp").c_str(), 0600);
  // Sparse: 100 MB that take no disk, with a bitmap's magic.
  bitmaps.write("huge.bmp", "BM");
  ::truncate(bitmaps.file("huge.bmp").c_str(), 100 << 20);
}

inline Format gradientFormat() {
  Format format{"shade.grd",
                1,
                1,
                true,
                [](const std::string& prefix, const std::string& original) {
                  // Only the word count matters: a prefix that cuts the last number to fewer
                  // digits still has every word and gives 0.
                  return tokenCount(prefix) == tokenCount(original) ? 0 : 1;
                },
                {}};
  // A bias past 32 bits or a number with letters in it is refused, while 0 and 1000 are read and
  // clamped.
  format.edits.push_back({"BIAS: 2147483648", "BIAS: 35", "BIAS: 2147483648", 1});
  format.edits.push_back({"a colour of 12x8", "Color_2: 128", "Color_2: 12x8", 1});
  format.edits.push_back({"BIAS: 0, kept in range", "BIAS: 35", "BIAS: 0", 0});
  format.edits.push_back({"a colour of 1000, kept in range", "Color_3: 255", "Color_3: 1000", 0});
  return format;
}

// tile.bmp: 8 x 8 at 24 bits, 54 bytes of headers, then 8 rows of 24 bytes.
inline Format bmpFormat() {
  // Every refusal gives code 1; only the whole file loads.
  Format format{"tile.bmp",
                1,
                1,
                false,
                [](const std::string& prefix, const std::string& original) {
                  return prefix.size() == original.size() ? 0 : 1;
                },
                {}};
  // Writes a 32-bit little-endian value over the four bytes at offset.
  auto patch = [&format](const std::string& name, std::size_t offset, uint32_t value,
                         int expected) {
    format.edits.push_back({name, "", numberField(value), expected, false, offset});
  };
  patch("width -1", 18, 0xFFFFFFFFu, 1);
  patch("width 2^31", 18, 0x80000000u, 1);
  patch("height -1 (rows top down)", 22, 0xFFFFFFFFu, 1);
  patch("height 2^31", 22, 0x80000000u, 1);
  // Nine rows of 24 bytes need 216 bytes of pixels, but the file holds 8 * 24 = 192 after its 54
  // bytes of headers.
  patch("height beyond the data", 22, 9, 1);
  patch("width 512 beyond the data", 18, 512, 1);
  patch("data offset beyond the file", 10, 4096, 1);
  patch("data offset inside the header", 10, 20, 1);
  patch("info header size 2^31", 14, 0x80000000u, 1);
  patch("run-length compressed", 30, 1, 1);
  // Four rows use 96 of the 192 pixel bytes, and the extra data is accepted.
  patch("a height of 4 that fits the data", 22, 4, 0);
  // Offset 28 gets two bytes: both zero give a bit depth of 0, and the bytes 7, 0 give a depth of
  // 7.
  format.edits.push_back({"0 bits per pixel", "", std::string(2, '\0'), 1, false, 28});
  format.edits.push_back({"7 bits per pixel", "", std::string{7, 0}, 1, false, 28});
  return format;
}

inline std::string bigEndian(uint32_t value) {
  // Most significant byte first, as PNG stores its numbers.
  return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                     static_cast<char>(value >> 8), static_cast<char>(value)};
}

// A PNG chunk's CRC over its type and data, so that an edited header reaches our checks
// instead of failing libpng's checksum first.
inline uint32_t pngCrc(const std::string& bytes) {
  // The standard CRC-32, bit by bit: 0u - (crc & 1u) is all ones when the low bit is set and zero
  // otherwise, so the polynomial is XORed in only then.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// tile.png: the signature, IHDR (8 x 8, 8 bits, RGB) at 8, sRGB at 33, IDAT at 46 (25 bytes
// of data), IEND at 83.
inline Format pngFormat() {
  Format format{"tile.png",
                1,
                1,
                false,
                [](const std::string& prefix, const std::string& original) {
                  // The pixels end with the IDAT chunk's checksum; IEND adds nothing to read.
                  return prefix.size() >= 83 || prefix.size() == original.size() ? 0 : 1;
                },
                {}};
  auto header = [&format](const std::string& name, uint32_t width, uint32_t height, char depth,
                          char colourType, char interlace, int expected) {
    // The CRC covers the four type bytes and the 13 data bytes. The type itself is left out of
    // what is written, since offset 16 is already past the signature, the length and the type, and
    // the 17 bytes end at 32.
    std::string data = "IHDR" + bigEndian(width) + bigEndian(height) +
                       std::string{depth, colourType, 0, 0, interlace};
    format.edits.push_back(
        {name, "", data.substr(4) + bigEndian(pngCrc(data)), expected, false, 16});
  };
  header("width 0", 0, 8, 8, 2, 0, 1);
  header("width 2^31", 0x80000000u, 8, 8, 2, 0, 1);
  header("height 2^31 - 1", 8, 0x7FFFFFFFu, 8, 2, 0, 1);
  header("width 16 beyond the data", 16, 8, 8, 2, 0, 1);
  // Code 2: the header is sound, but the size is not one that textures allow.
  header("width 6, not a texture side", 6, 8, 8, 2, 0, 2);
  header("width 512, above the largest texture", 512, 8, 8, 2, 0, 2);
  header("7 bits per sample", 8, 8, 7, 2, 0, 1);
  header("colour type 5", 8, 8, 8, 5, 0, 1);
  header("interlace method 2", 8, 8, 8, 2, 2, 1);
  // Offset 29 is the IHDR checksum, right after its 13 data bytes starting at 16.
  format.edits.push_back({"a wrong header checksum", "", std::string(4, '\x55'), 1, false, 29});
  // Offset 46 is the IDAT length field, here claiming 2^31 - 1 bytes of data.
  format.edits.push_back({"pixel data 2^31 - 1 long", "", bigEndian(0x7FFFFFFFu), 1, false, 46});
  // Offset 79 = 46 + 8 + 25 is the IDAT checksum, after the chunk's length, type and 25 data
  // bytes.
  format.edits.push_back({"a wrong pixel checksum", "", std::string(4, '\x55'), 1, false, 79});
  // The IDAT data starts at 54, so offset 56 lies past the 2-byte zlib header.
  format.edits.push_back({"compressed pixels broken", "", std::string(6, '\xFF'), 1, false, 56});
  return format;
}

// tile.tga: an 18-byte header (uncompressed true colour, 8 x 8 at 24 bits), then the pixels;
// no footer.
inline Format tgaFormat() {
  Format format{"tile.tga",
                1,
                1,
                false,
                [](const std::string& prefix, const std::string& original) {
                  // Any missing byte is refused: there is no footer, and the pixels run to the end
                  // of the file.
                  return prefix.size() == original.size() ? 0 : 1;
                },
                {}};
  // Writes raw bytes at offset; 16-bit fields are little-endian, so {16, 0} is 16.
  auto patch = [&format](const std::string& name, std::size_t offset, std::string bytes,
                         int expected) {
    format.edits.push_back({name, "", std::move(bytes), expected, false, offset});
  };
  patch("width 0", 12, std::string(2, '\0'), 1);
  patch("width 65535", 12, std::string(2, '\xFF'), 1);
  // Sixteen rows of 8 pixels at 3 bytes need 384 bytes, but the file holds 8 * 8 * 3 = 192.
  patch("height 16 beyond the data", 14, std::string{16, 0}, 1);
  // Width 4 reads 4 * 8 * 3 = 96 of the 192 pixel bytes and is accepted.
  patch("width 4, not all the data", 12, std::string{4, 0}, 0);
  patch("width 6, not a texture side", 12, std::string{6, 0}, 2);
  patch("7 bits per pixel", 16, std::string{7}, 1);
  patch("image type 99", 2, std::string{99}, 1);
  patch("run-length image type over raw pixels", 2, std::string{10}, 1);
  // Overwrites six header bytes from offset 1 so that a colour map is declared.
  patch("a colour map beyond the data", 1, std::string{1, 1, 0, 0, 1, 24}, 1);
  // An identifier of 255 bytes would come before the pixels, leaving too few bytes for them.
  patch("an image identifier beyond the data", 0, std::string{'\xFF'}, 1);
  // Byte 17 with 0x20 set stores rows from the top down, and this is still accepted.
  patch("rows top down", 17, std::string{0x20}, 0);
  return format;
}

}  // namespace bad_input
