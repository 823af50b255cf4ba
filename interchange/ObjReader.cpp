// Reading OBJ and MTL strictly: the whole file is parsed and checked first, then the object
// is built, so a file refused at its last line leaves nothing behind.
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "interchange/Axes.h"
#include "interchange/ObjFile.h"
#include "interchange/Triangulation.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"

namespace {

// Faces without a material, and materials without Kd, get the colour of a face made in the
// editor.
Color defaultColor() { return Consts::COL_DEFAULT_FACECOL; }

// Treats a name as absolute when it starts with '/' or '\', or with a drive letter and colon such
// as "C:".
bool isAbsolutePath(const std::string& path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Plain concatenation adds no separator, so `directory` must be empty or already end in one; an
// absolute name ignores the directory altogether.
std::string joinPath(const std::string& directory, const std::string& name) {
  return isAbsolutePath(name) ? name : directory + name;
}

// Line ends are not blanks: readLine has already split the text at '\n', so a stray '\r' left
// before it is all that needs dropping here.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string trim(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Reads one logical line (a trailing '\' joins the next). False at the end of the input;
// `tooLong` when the line passes the limit, which stops reading at once.
bool readLine(std::streambuf* buffer, std::string& line, bool& tooLong, int& lineNumber) {
  line.clear();
  tooLong = false;
  int c = buffer->sbumpc();
  // Only an input already at its end gives false, so a file ending in '\n' yields no extra empty
  // line, while a last line without '\n' is still returned.
  if (c == EOF) return false;
  while (true) {
    if (c == EOF || c == '\n') {
      ++lineNumber;
      std::string trimmed = trim(line);
      // The backslash and any blanks around it become one space, so "f 1 2 \" followed by "3"
      // reads as "f 1 2 3". A backslash on the very last line, with no '\n' after it, is kept as
      // text.
      if (c != EOF && !trimmed.empty() && trimmed.back() == '\\') {
        line = trimmed.substr(0, trimmed.size() - 1) + " ";
        c = buffer->sbumpc();
        continue;
      }
      return true;
    }
    // Stops as soon as MAX_LINE_LENGTH characters have been collected, without reading on to the
    // line end; callers refuse the file at once.
    if (line.size() >= ObjFile::MAX_LINE_LENGTH) {
      ++lineNumber;
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
    c = buffer->sbumpc();
  }
}

// Splits at runs of blanks; an empty or all-blank line gives no words.
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> result;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isBlank(line[at])) ++at;
    std::size_t start = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    if (at > start) result.push_back(line.substr(start, at - start));
  }
  return result;
}

// The text after the statement's keyword, trimmed: names and paths may hold blanks.
std::string restOfLine(const std::string& line, const std::string& keyword) {
  // The keyword is the first word of the trimmed line, so cutting its length off leaves exactly
  // what follows it: "usemtl  Red Brick " gives "Red Brick".
  std::string trimmed = trim(line);
  return trim(trimmed.substr(keyword.size()));
}

bool parseDouble(const std::string& token, double& value) {
  if (token.empty()) return false;
  char* end = nullptr;
  value = std::strtod(token.c_str(), &end);
  // The whole token must be consumed and the result finite, so "1.5x", "1e999" and "nan" are all
  // refused.
  return end == token.c_str() + token.size() && std::isfinite(value);
}

bool parseFloat(const std::string& token, float& value) {
  double wide;
  // Values beyond float range are refused here, so the narrowing cast below never overflows.
  if (!parseDouble(token, wide) || std::fabs(wide) > 3.4e38) return false;
  value = static_cast<float>(wide);
  return true;
}

bool parseIndex(const std::string& token, long long& value) {
  // Nineteen characters bound the token so that strtoll's range error, reported through errno, is
  // the only overflow left to check. A leading blank is refused even though strtoll would skip it.
  if (token.empty() || token.size() > 19) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(token.c_str(), &end, 10);
  return errno == 0 && end == token.c_str() + token.size() && !isBlank(token[0]);
}

int colorComponent(double value) {
  // Clamps to 0..1 and rounds: 0.5 gives 127.5, which lround makes 128; 1.2 gives 255 and -0.1
  // gives 0.
  return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, value)) * 255.0));
}

// One `newmtl` entry from a material library, with the parts a face can use.
struct Material {
  std::string name;
  std::string file;  // the library it came from, for messages
  int line = 0;
  bool hasKd = false;
  Color kd;
  bool hasFaceColor = false;
  Color faceColor;
  std::string mapPath;  // relative to the OBJ's directory unless absolute; "" untextured
  int mapLine = 0;

  // A `#qm color` wins over Kd, and Kd over the editor's default face colour.
  Color color() const { return hasFaceColor ? faceColor : (hasKd ? kd : defaultColor()); }
};

struct Corner {
  int vertex;
  int texcoord;  // -1 when the face gives none
};

// A face as parsed: its corners are corners[firstCorner] up to cornerCount of them; `line` is the
// physical line of its `f`, used by messages and by the `#qm face` check.
struct Polygon {
  int firstCorner;
  int cornerCount;
  int material;   // index into the names used by usemtl; -1 for none
  int extension;  // index into the extension records; -1 for none
  int line;
};

// What a "#qm face" line adds to the face before it.
struct FaceExtension {
  bool doubleSided = false;
  bool gouraud = false;
  // Only the first cornerCount entries are filled; such records exist only for faces of at most
  // four corners.
  Color corners[4];
};

// Collects everything in parse, then turns it into an Object3D in build; build relies on parse
// having checked every index and every usemtl name. Messages go straight into the caller's error
// string.
class ObjReader {
 public:
  ObjReader(const ObjFile::FileOpener& openMaterials, std::string& error)
      : openMaterials(openMaterials), error(error) {}

  bool parse(std::istream& in);
  bool build(const ObjFile::TextureResolver& resolveTexture, Object3D& out);

 private:
  // Messages from the OBJ itself start with "line "; load relies on that prefix to put the file
  // name in front.
  bool fail(int line, const std::string& message) {
    error = "line " + std::to_string(line) + ": " + message;
    return false;
  }
  // Messages about a material library start with the library's name, which load then leaves as it
  // is.
  bool failIn(const std::string& file, int line, const std::string& message) {
    error = file + " line " + std::to_string(line) + ": " + message;
    return false;
  }

  bool parseStatement(const std::string& line, int number);
  bool parseVertex(const std::vector<std::string>& words, int number);
  bool parseTexcoord(const std::vector<std::string>& words, int number);
  bool parseFace(const std::vector<std::string>& words, int number);
  bool parseCorner(const std::string& word, int number, bool& hasTexcoord);
  bool parseFaceExtension(const std::vector<std::string>& words, int number);
  bool resolveIndex(const std::string& text, int count, const char* what, int number, int& index);
  bool useMaterial(const std::string& name, int number);
  bool loadLibraries(const std::string& line, int number);
  bool parseLibrary(std::istream& in, const std::string& name);

  bool buildFace(const Polygon& polygon, const ObjFile::TextureResolver& resolveTexture,
                 std::unordered_map<std::string, ObjFile::TextureRef>& textures, Object3D& out);

  const ObjFile::FileOpener& openMaterials;
  std::string& error;

  std::vector<Point3> positions;
  // vertexColors and hasVertexColor grow to the position count whenever a coloured vertex arrives,
  // so they cover every vertex up to the last coloured one; a later vertex beyond their end counts
  // as uncoloured.
  std::vector<Color> vertexColors;  // as many as positions once one vertex has a colour
  std::vector<bool> hasVertexColor;
  std::vector<std::array<double, 2>> texcoords;
  // Normals are only counted, so that `v//vn` indices can be range-checked.
  int normalCount = 0;
  std::vector<Corner> corners;
  std::vector<Polygon> polygons;
  std::vector<FaceExtension> extensions;

  std::vector<Material> materials;
  std::unordered_map<std::string, int> materialByName;
  // Names given to usemtl, in order of first use, and where each was first used; resolved
  // once every library has been read.
  std::vector<std::string> usedNames;
  std::vector<int> usedLines;
  std::unordered_map<std::string, int> usedIndex;
  // Index into usedNames of the last usemtl; faces take it as their material, and -1 means none
  // has been given yet.
  int currentMaterial = -1;
};

bool ObjReader::parse(std::istream& in) {
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return fail(0, "cannot be read");
  std::string line;
  bool tooLong;
  int number = 0;
  while (readLine(buffer, line, tooLong, number)) {
    if (tooLong) {
      return fail(number,
                  "longer than " + std::to_string(ObjFile::MAX_LINE_LENGTH) + " characters");
    }
    if (!parseStatement(line, number)) return false;
  }
  // A usemtl may come before the mtllib that defines it, so names are checked only once the whole
  // file, and every library in it, has been read; the error points at the first use of the name.
  for (std::size_t i = 0; i < usedNames.size(); ++i) {
    if (!materialByName.count(usedNames[i])) {
      return fail(usedLines[i], "material '" + usedNames[i] + "' is not defined");
    }
  }
  return true;
}

bool ObjReader::parseStatement(const std::string& line, int number) {
  std::vector<std::string> words = tokens(line);
  if (words.empty()) return true;
  const std::string& keyword = words[0];
  // "#qm" is checked before the general comment rule, which would otherwise skip it.
  if (keyword == "#qm") return parseFaceExtension(words, number);
  if (keyword[0] == '#') return true;
  if (keyword == "v") return parseVertex(words, number);
  if (keyword == "vt") return parseTexcoord(words, number);
  if (keyword == "vn") {
    if (words.size() != 4) return fail(number, "a normal needs three numbers");
    ++normalCount;  // counted for checking indices; faces carry no normals here
    return true;
  }
  if (keyword == "f") return parseFace(words, number);
  if (keyword == "usemtl") return useMaterial(restOfLine(line, keyword), number);
  if (keyword == "mtllib") return loadLibraries(restOfLine(line, keyword), number);
  // Object and group names and smoothing groups do not change the polygons.
  if (keyword == "o" || keyword == "g" || keyword == "s") return true;
  if (keyword == "l" || keyword == "p") {
    return fail(number, "lines and points cannot be part of an object, only faces");
  }
  return fail(number, "'" + keyword + "' statements are not supported");
}

// A weight (four numbers) is checked as a number but not kept; six numbers give a colour as well.
bool ObjReader::parseVertex(const std::vector<std::string>& words, int number) {
  // x y z, with an optional weight (x y z w) or a colour (x y z r g b).
  const std::size_t count = words.size() - 1;
  if (count != 3 && count != 4 && count != 6) {
    return fail(number, "a vertex needs three numbers (or x y z w, or x y z r g b)");
  }
  Point3 p;
  double rgb[3];
  if (!parseFloat(words[1], p.x) || !parseFloat(words[2], p.y) || !parseFloat(words[3], p.z)) {
    return fail(number, "a vertex coordinate is not a number");
  }
  // Runs only for four or six numbers; for four the value is validated and then dropped.
  for (std::size_t i = 4; i <= count; ++i) {
    double value;
    if (!parseDouble(words[i], value)) return fail(number, "a vertex value is not a number");
    if (count == 6) rgb[i - 4] = value;
  }
  positions.push_back(p);
  // The vertex is already pushed, so back() below is this vertex's slot after the resize.
  if (count == 6) {
    if (vertexColors.size() < positions.size()) {
      vertexColors.resize(positions.size());
      hasVertexColor.resize(positions.size(), false);
    }
    vertexColors.back() =
        Color(colorComponent(rgb[0]), colorComponent(rgb[1]), colorComponent(rgb[2]));
    hasVertexColor.back() = true;
  }
  return true;
}

// u, optionally v and w: a lone u gets v 0, and w is checked but not kept.
bool ObjReader::parseTexcoord(const std::vector<std::string>& words, int number) {
  if (words.size() < 2 || words.size() > 4) {
    return fail(number, "a texture coordinate needs one to three numbers");
  }
  std::array<double, 2> uv = {0, 0};
  for (std::size_t i = 1; i < words.size(); ++i) {
    double value;
    if (!parseDouble(words[i], value)) return fail(number, "a texture coordinate is not a number");
    if (i <= 2) uv[i - 1] = value;
  }
  texcoords.push_back(uv);
  return true;
}

// Turns a 1-based or negative OBJ index into a 0-based one against `count` items defined so far.
// With 5 vertices: "2" gives 1, "-1" gives 4, while "0", "6" and "-6" are refused.
bool ObjReader::resolveIndex(const std::string& text, int count, const char* what, int number,
                             int& index) {
  long long value;
  if (!parseIndex(text, value) || value == 0) {
    return fail(number, std::string(what) + " index '" + text + "' is not a valid index");
  }
  // Negative indices count back from the last one defined so far.
  long long zeroBased = value > 0 ? value - 1 : count + value;
  if (zeroBased < 0 || zeroBased >= count) {
    return fail(number, std::string(what) + " index " + text + " is out of range (" +
                            std::to_string(count) + " defined so far)");
  }
  index = static_cast<int>(zeroBased);
  return true;
}

// A corner is "v", "v/vt", "v//vn" or "v/vt/vn"; an empty vertex part, such as "/2", fails in
// resolveIndex.
bool ObjReader::parseCorner(const std::string& word, int number, bool& hasTexcoord) {
  std::string parts[3];
  int partCount = 1;
  for (char c : word) {
    if (c == '/') {
      if (partCount == 3) return fail(number, "face corner '" + word + "' has too many parts");
      ++partCount;
    } else {
      parts[partCount - 1] += c;
    }
  }
  Corner corner{-1, -1};
  if (!resolveIndex(parts[0], static_cast<int>(positions.size()), "vertex", number,
                    corner.vertex)) {
    return false;
  }
  // "v//vn" has an empty middle part and so counts as no texture coordinate.
  hasTexcoord = partCount >= 2 && !parts[1].empty();
  if (hasTexcoord && !resolveIndex(parts[1], static_cast<int>(texcoords.size()),
                                   "texture coordinate", number, corner.texcoord)) {
    return false;
  }
  int normal;
  // The normal index is checked for range but not kept.
  if (partCount == 3 && !resolveIndex(parts[2], normalCount, "normal", number, normal)) {
    return false;
  }
  corners.push_back(corner);
  return true;
}

bool ObjReader::parseFace(const std::vector<std::string>& words, int number) {
  const int count = static_cast<int>(words.size()) - 1;
  if (count < 3) return fail(number, "a face needs at least three corners");
  if (count > ObjFile::MAX_POLYGON_CORNERS) {
    return fail(number, "a face of " + std::to_string(count) + " corners is more than the " +
                            std::to_string(ObjFile::MAX_POLYGON_CORNERS) + " supported");
  }
  // firstCorner is taken before the corners are parsed, since each parseCorner appends to
  // `corners`.
  Polygon polygon{static_cast<int>(corners.size()), count, currentMaterial, -1, number};
  int withTexcoord = 0;
  for (int i = 1; i <= count; ++i) {
    bool hasTexcoord = false;
    if (!parseCorner(words[i], number, hasTexcoord)) return false;
    withTexcoord += hasTexcoord;
  }
  // Either all corners carry texture coordinates or none do; buildFace relies on this when it
  // checks only the first corner.
  if (withTexcoord != 0 && withTexcoord != count) {
    return fail(number, "some corners of the face have texture coordinates and some do not");
  }
  polygons.push_back(polygon);
  return true;
}

// "#qm face D G r g b r g b r g b [r g b]", right after the face it belongs to.
bool ObjReader::parseFaceExtension(const std::vector<std::string>& words, int number) {
  // Expects "#qm", "face", two flags and three colour values per corner: 13 words for a triangle,
  // 16 for a quad.
  if (words.size() < 2 || words[1] != "face") return fail(number, "unknown '#qm' statement");
  // The extension must sit on the physical line right after its face's `f`, and each face takes at
  // most one.
  if (polygons.empty() || polygons.back().line != number - 1 || polygons.back().extension >= 0) {
    return fail(number, "'#qm face' must follow the face it describes");
  }
  Polygon& polygon = polygons.back();
  if (polygon.cornerCount > 4 || words.size() != 4 + 3 * std::size_t(polygon.cornerCount)) {
    return fail(number, "'#qm face' does not match the face before it");
  }
  FaceExtension extension;
  long long values[2 + 3 * 4];
  for (std::size_t i = 2; i < words.size(); ++i) {
    long long& value = values[i - 2];
    bool flag = i < 4;
    // The two flags, values[0] and values[1], must be 0 or 1; every colour component must be 0 to
    // 255.
    if (!parseIndex(words[i], value) || value < 0 || value > (flag ? 1 : 255)) {
      return fail(number, "'#qm face' holds a value out of range");
    }
  }
  extension.doubleSided = values[0] == 1;
  extension.gouraud = values[1] == 1;
  for (int i = 0; i < polygon.cornerCount; ++i) {
    extension.corners[i] =
        Color(int(values[2 + 3 * i]), int(values[3 + 3 * i]), int(values[4 + 3 * i]));
  }
  polygon.extension = static_cast<int>(extensions.size());
  extensions.push_back(extension);
  return true;
}

// Each distinct name is stored once, with the line of its first use, so parse can report an
// undefined material where it first appeared.
bool ObjReader::useMaterial(const std::string& name, int number) {
  if (name.empty()) return fail(number, "usemtl needs a material name");
  auto inserted = usedIndex.emplace(name, static_cast<int>(usedNames.size()));
  if (inserted.second) {
    usedNames.push_back(name);
    usedLines.push_back(number);
  }
  currentMaterial = inserted.first->second;
  return true;
}

bool ObjReader::loadLibraries(const std::string& names, int number) {
  if (names.empty()) return fail(number, "mtllib needs a file name");
  // A name may hold blanks; failing that, the blanks separate several names.
  std::vector<std::string> list{names};
  auto in = openMaterials ? openMaterials(names) : nullptr;
  if (!in) {
    list = tokens(names);
    // A single word that cannot be opened is refused here; with several words each must open, and
    // they are read in order.
    if (list.size() == 1) return fail(number, "material library '" + names + "' cannot be opened");
  }
  for (const std::string& name : list) {
    // On the first pass `in` may already hold the library opened under the whole text, which is
    // then read without reopening.
    if (!in && openMaterials) in = openMaterials(name);
    if (!in) return fail(number, "material library '" + name + "' cannot be opened");
    if (!parseLibrary(*in, name)) return false;
    in.reset();
  }
  return true;
}

bool ObjReader::parseLibrary(std::istream& in, const std::string& name) {
  std::streambuf* buffer = in.rdbuf();
  std::string line;
  bool tooLong;
  int number = 0;
  // Points into `materials`; it is reset after every newmtl, since emplace_back may move the
  // elements. Each library starts with none, so Kd before a newmtl is refused even when an earlier
  // library defined materials.
  Material* material = nullptr;
  while (buffer && readLine(buffer, line, tooLong, number)) {
    if (tooLong) return failIn(name, number, "the line is too long");
    std::vector<std::string> words = tokens(line);
    if (words.empty()) continue;
    const std::string& keyword = words[0];
    if (keyword == "newmtl") {
      std::string materialName = restOfLine(line, keyword);
      if (materialName.empty()) return failIn(name, number, "newmtl needs a name");
      // Material names are unique across every library the OBJ loads, not only within one.
      if (!materialByName.emplace(materialName, static_cast<int>(materials.size())).second) {
        return failIn(name, number, "material '" + materialName + "' is defined twice");
      }
      materials.emplace_back();
      material = &materials.back();
      material->name = materialName;
      material->file = name;
      material->line = number;
      continue;
    }
    if (keyword == "Kd" || keyword == "map_Kd" || keyword == "#qm") {
      if (!material) return failIn(name, number, "'" + keyword + "' before any newmtl");
    }
    if (keyword == "Kd") {
      // Kd r [g b]: one value stands for all three.
      double rgb[3];
      bool valid = words.size() == 2 || words.size() == 4;
      for (std::size_t i = 1; valid && i < words.size(); ++i)
        valid = parseDouble(words[i], rgb[i - 1]);
      if (!valid) return failIn(name, number, "Kd needs one or three numbers");
      // "Kd 0.5" sets all three components, each 128 after colorComponent.
      if (words.size() == 2) rgb[1] = rgb[2] = rgb[0];
      material->hasKd = true;
      material->kd = Color(colorComponent(rgb[0]), colorComponent(rgb[1]), colorComponent(rgb[2]));
    } else if (keyword == "map_Kd") {
      std::string path = restOfLine(line, keyword);
      if (path.empty()) return failIn(name, number, "map_Kd needs a file name");
      // A leading '-' marks texture options such as "-clamp", which cannot be kept, so the whole
      // file is refused.
      if (path[0] == '-') return failIn(name, number, "texture options are not supported");
      // Library-relative paths are made relative to the OBJ's directory, since the library name is
      // itself relative to it.
      material->mapPath = joinPath(EdUtils::getDirectory(name), path);
      material->mapLine = number;
    } else if (keyword == "#qm") {
      long long rgb[3];
      bool valid = words.size() == 5 && words[1] == "color";
      for (int i = 0; valid && i < 3; ++i) {
        valid = parseIndex(words[2 + i], rgb[i]) && rgb[i] >= 0 && rgb[i] <= 255;
      }
      if (!valid) return failIn(name, number, "'#qm' needs 'color' and three values 0 to 255");
      material->hasFaceColor = true;
      material->faceColor = Color(int(rgb[0]), int(rgb[1]), int(rgb[2]));
    }
    // Everything else (lighting, transparency, other maps) has no counterpart in a face, which
    // keeps only a colour and a texture.
  }
  return true;
}

// Works on a local object and copies it into `out` only after every face has been built, so a
// failure leaves `out` as it was.
bool ObjReader::build(const ObjFile::TextureResolver& resolveTexture, Object3D& out) {
  Object3D object;
  for (const Point3& p : positions) {
    // Vertices are added in file order, so the 0-based indices from parse are the object's vertex
    // indices.
    Vertex3D vertex = fromYUp(p);
    object.addVertex(&vertex);
  }
  // Each bitmap is resolved once, when the first face that shows it is built.
  std::unordered_map<std::string, ObjFile::TextureRef> textures;
  for (const Polygon& polygon : polygons) {
    if (!buildFace(polygon, resolveTexture, textures, object)) return false;
  }
  object.clone(&out);
  return true;
}

bool ObjReader::buildFace(const Polygon& polygon, const ObjFile::TextureResolver& resolveTexture,
                          std::unordered_map<std::string, ObjFile::TextureRef>& textures,
                          Object3D& out) {
  // polygon.material indexes usedNames; parse has already checked that each name is defined, so
  // at() finds it.
  const Material* material =
      polygon.material >= 0 ? &materials[materialByName.at(usedNames[polygon.material])] : nullptr;
  Color color = material ? material->color() : defaultColor();
  const Corner* corner = &corners[polygon.firstCorner];
  const int count = polygon.cornerCount;

  const ObjFile::TextureRef* texture = nullptr;
  if (material && !material->mapPath.empty()) {
    // parseFace made corners all-or-none, so the first corner tells for the whole face.
    if (corner[0].texcoord < 0) {
      return fail(polygon.line, "the face has material '" + material->name +
                                    "' with a texture but no texture coordinates");
    }
    auto found = textures.find(material->mapPath);
    if (found == textures.end()) {
      ObjFile::TextureRef ref;
      std::string reason;
      // A bitmap of zero or negative size is refused as well, because texel conversion multiplies
      // by its size. The message points at the map_Kd line in its library.
      if (!resolveTexture || !resolveTexture(material->mapPath, ref, reason) || ref.width <= 0 ||
          ref.height <= 0) {
        return failIn(material->file, material->mapLine,
                      "texture '" + material->mapPath + "'" +
                          (reason.empty() ? " cannot be used" : ": " + reason));
      }
      found = textures.emplace(material->mapPath, ref).first;
    }
    texture = &found->second;
  }

  // Corners as the object keeps them: vertex, texels (V flipped back), colour.
  std::vector<Face3D::vtx> built(count);
  // With no coloured vertex at all, no face can take its corner colours from the vertices.
  bool allColored = !hasVertexColor.empty();
  for (int i = 0; i < count; ++i) {
    Face3D::vtx& v = built[i];
    v.index = corner[i].vertex;
    v.color = color;
    if (texture) {
      const std::array<double, 2>& uv = texcoords[corner[i].texcoord];
      double tx = std::round(uv[0] * texture->width);
      // OBJ's V points up, so it is flipped back: uv (0.25, 0.75) on a 64 x 32 texture gives texel
      // 16, 8.
      double ty = std::round((1.0 - uv[1]) * texture->height);
      // Written as a negated <= so that any value that is not a number also fails; the bound keeps
      // the int conversion below in range.
      if (!(std::fabs(tx) <= ObjFile::MAX_TEXEL && std::fabs(ty) <= ObjFile::MAX_TEXEL)) {
        return fail(polygon.line, "a texture coordinate is too far outside the texture");
      }
      v.tx = static_cast<int>(tx);
      v.ty = static_cast<int>(ty);
    }
    bool colored = v.index < static_cast<int>(hasVertexColor.size()) && hasVertexColor[v.index];
    allColored = allColored && colored;
  }
  bool gouraud = false, doubleSided = false;
  // A `#qm face` line decides the flags and corner colours; otherwise a face whose corners all
  // have vertex colours becomes Gouraud-shaded with them. The face colour stays the material's
  // either way.
  if (polygon.extension >= 0) {
    const FaceExtension& extension = extensions[polygon.extension];
    gouraud = extension.gouraud;
    doubleSided = extension.doubleSided;
    for (int i = 0; i < count; ++i) built[i].color = extension.corners[i];
  } else if (allColored) {
    gouraud = true;
    for (int i = 0; i < count; ++i) built[i].color = vertexColors[built[i].index];
  }

  // Copies corners from `built` in the given order, so triangles from splitting reuse the same
  // texels and colours. Every piece shares the face's colour, texture and flags.
  auto addFace = [&](const std::vector<int>& order) {
    Face3D face(order.size() == 4 ? Face3D::QUAD : Face3D::TRIANGLE);
    for (std::size_t i = 0; i < order.size(); ++i) face.setVertex(int(i), &built[order[i]]);
    face.setColor(color);
    face.setTexture(texture ? texture->index : -1);
    face.setGouraud(gouraud);
    face.setDoubleSided(doubleSided);
    // A new face slot is appended first and then filled in place.
    out.addFace();
    out.repFace(&face, out.getFaceCount() - 1);
  };
  if (count <= 4) {
    std::vector<int> order;
    for (int i = 0; i < count; ++i) order.push_back(i);
    addFace(order);
    return true;
  }
  std::vector<Point3> outline;
  // The outline uses the positions as read, in OBJ axes; only their shape matters for splitting.
  for (int i = 0; i < count; ++i) outline.push_back(positions[corner[i].vertex]);
  std::vector<std::array<int, 3>> triangles;
  if (!triangulatePolygon(outline, triangles)) {
    return fail(polygon.line,
                "the polygon cannot be split into triangles (it has no area or "
                "crosses itself)");
  }
  for (const auto& triangle : triangles) addFace({triangle[0], triangle[1], triangle[2]});
  return true;
}

}  // namespace

bool ObjFile::read(std::istream& obj, const FileOpener& openMaterials,
                   const TextureResolver& resolveTexture, Object3D& out, std::string& error) {
  // Cleared first, so an empty error after a true result means no message was left from an earlier
  // call.
  error.clear();
  ObjReader reader(openMaterials, error);
  // build runs only after parse succeeds, so nothing is built from a file that is refused partway.
  return reader.parse(obj) && reader.build(resolveTexture, out);
}

bool ObjFile::load(const std::string& path, const TextureResolver& resolveTexture, Object3D& out,
                   std::string& error, std::istream* in) {
  // The name without its directory part, used at the start of every message.
  std::string name = path.substr(EdUtils::getDirectory(path).size());
  std::unique_ptr<std::ifstream> file;
  if (!in) {
    file = platform::openForReading(path);
    in = file.get();
  }
  if (!in) {
    error = name + ": cannot be opened";
    return false;
  }
  const std::string directory = EdUtils::getDirectory(path);
  // Material libraries are looked for relative to the OBJ's directory unless their name is
  // absolute.
  FileOpener openMaterials = [&directory](const std::string& library) {
    return std::unique_ptr<std::istream>(platform::openForReading(joinPath(directory, library)));
  };
  TextureResolver resolveInDirectory = [&](const std::string& map, TextureRef& texture,
                                           std::string& reason) {
    // The texture path from the library is joined with the OBJ's directory once more before the
    // caller's resolver sees it; without a resolver every textured face is refused.
    return resolveTexture && resolveTexture(joinPath(directory, map), texture, reason);
  };
  if (read(*in, openMaterials, resolveInDirectory, out, error)) return true;
  // Messages from a material library already start with its name.
  if (error.compare(0, 5, "line ") == 0) error = name + " " + error;
  return false;
}
