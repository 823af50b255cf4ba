// The object file's exact bytes and the reader's exact verdicts over wide tables: every number
// is written as the standard stream operators write it, and every token is accepted or refused
// as the reader has always done, whatever way the file is read or written.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/FileFormat.h"
#include "model/Object3D.h"

namespace {

// The object file exactly as the stream operators write it: the definition the writer is held
// to. Floats are widened to double and written in the default notation.
std::string streamWritten(const Object3D& object) {
  // This is the reference writer that save must match byte for byte; the expected text elsewhere
  // shows LINE_END is "\r\n".
  std::ostringstream out;
  out << "OBJECT3D_v1.0.1" << LINE_END << "Vertices: " << std::size_t(object.getVertexCount())
      << " Faces: " << std::size_t(object.getFaceCount()) << LINE_END << LINE_END
      << "--VERTEX_SECTION--" << LINE_END << LINE_END;
  for (int i = 0; i < object.getVertexCount(); ++i) {
    const Vertex3D* v = object.getVertex(i);
    // Widening to double and using the stream's default precision gives six significant digits in
    // general notation, so 1.0f / 3 is written as 0.333333.
    out << "VTX( x: " << double(v->x()) << " y: " << double(v->y()) << " z: " << double(v->z())
        << " )" << LINE_END;
  }
  out << LINE_END << "--FACE_SECTION--" << LINE_END << LINE_END;
  for (int f = 0; f < object.getFaceCount(); ++f) {
    const Face3D* face = object.getFace(f);
    const Color c = face->getColor();
    // Without boolalpha, the flags are written as 0 or 1. The unused fields are always written as
    // literal zeros.
    out << "Face(" << LINE_END << "      Vcount: " << face->getVertexCount()
        << " Tex: " << face->getTexture() << " R: " << c.r() << " G: " << c.g() << " B: " << c.b()
        << LINE_END << "      DSided: " << face->isDoubleSided() << " GRD: " << face->isGourauded()
        << LINE_END << "       unused: 0 unused: 0" << LINE_END
        << "      unused: 0 unused: 0 unused: 0" << LINE_END;
    for (int j = 0; j < face->getVertexCount(); ++j) {
      const Face3D::vtx& corner = face->corner(j);
      // The corner's index, texture coordinates and colour are written exactly as stored, whether
      // or not the index names a real vertex.
      out << "      VTX(" << LINE_END << "            Ind: " << corner.index << " TX: " << corner.tx
          << " TY: " << corner.ty << LINE_END << "            R: " << corner.color.r()
          << " G: " << corner.color.g() << " B: " << corner.color.b() << "  )" << LINE_END;
    }
    out << ")" << LINE_END;
  }
  return out.str();
}

std::string saved(const Object3D& object) {
  std::ostringstream out;
  object.save(out);
  return out.str();
}

// memcpy moves the 32-bit pattern into a float without casting between pointer types.
float fromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Floats whose six-digit forms exercise every branch of the general notation: the named
// edge cases, then a spread over all exponents from the same random start every run.
std::vector<float> floatTable() {
  std::vector<float> values = {0.0f,      -0.0f,       1e-05f,      2e+06f,      0.1f,
                               1.0f / 3,  -2.5f,       100,         1e6f,        999999.5f,
                               999999.4f, 123456.5f,   0.0001f,     0.00001234f, 1e-5f * 0.99999f,
                               FLT_MAX,   -FLT_MAX,    FLT_MIN,     -FLT_MIN,    1.4e-45f,
                               3e-40f,    16777216.0f, 16777217.0f, 0.5f,        9.999995e5f,
                               1e15f,     -1e-15f,     65504,       1e-38f,      7.0f};
  // A linear congruential step from a fixed seed gives the same table on every run. Its raw bit
  // patterns reach every exponent, including subnormals.
  uint32_t state = 12345;
  while (values.size() < 20000) {
    state = state * 1664525u + 1013904223u;
    float value = fromBits(state);
    // Infinities and NaNs are skipped, because writing stops at them (see the non-finite test
    // below).
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

}  // namespace

TEST(ObjectFileBytes, VerticesAreWrittenAsTheStreamOperatorsWriteThem) {
  const std::vector<float> values = floatTable();
  Object3D object;
  // Values are taken three at a time while a full triple remains: 20000 values make 6666 vertices,
  // and the last two values are dropped.
  for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
    Vertex3D vertex(values[i], values[i + 1], values[i + 2]);
    object.addVertex(&vertex);
  }
  EXPECT_EQ(streamWritten(object), saved(object));
  // The named cases, spelled out.
  const std::string text = saved(object);
  // Zero keeps its sign, and 1e-05 switches to scientific notation because its exponent is below
  // -4.
  EXPECT_NE(std::string::npos, text.find("VTX( x: 0 y: -0 z: 1e-05 )\r\n"));
  EXPECT_NE(std::string::npos, text.find("VTX( x: 2e+06 y: 0.1 z: 0.333333 )\r\n"));
  // The largest and smallest normal floats round to six digits, as 3.40282e+38 and 1.17549e-38.
  EXPECT_NE(std::string::npos, text.find("VTX( x: 3.40282e+38 y: -3.40282e+38 z: 1.17549e-38 )"));
}

TEST(ObjectFileBytes, FacesAreWrittenAsTheStreamOperatorsWriteThem) {
  Object3D object;
  Vertex3D vertex(1, 2, 3);
  object.addVertex(&vertex);
  // The table has thirteen entries, which is why pick indexes it modulo 13.
  const int extremes[] = {0, -1, 1, 9, 10, 99, 100, 255, 256, -10, 12345, INT_MAX, INT_MIN};
  uint32_t state = 99;
  for (int f = 0; f < 2000; ++f) {
    // Odd faces are triangles and even faces are quads. All corners start on vertex 0 and are
    // overwritten below.
    Face3D* face = f % 2 ? object.addFace(0, 0, 0) : object.addFace(0, 0, 0, 0);
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      // Shifting right by one gives 0 to 2^31-1; subtracting 2^30 centres the result, giving -2^30
      // to 2^30-1.
      return int(state >> 1) - (1 << 30);
    };
    // Every third k takes an extreme value. Indexing by f + k rotates the extremes across faces
    // and fields, and the other values of k take random numbers.
    auto pick = [&](int k) { return k % 3 == 0 ? extremes[(f + k) % 13] : next(); };
    face->setTexture(pick(1));
    // Colour channels outside 0..255 are clamped by Color. For example, 511 becomes 255, and a
    // negative remainder from INT_MIN % 300 becomes 0.
    face->setColor(Color(pick(2) & 511, pick(3) % 300, f % 256));
    face->setDoubleSided(f % 3 == 0);
    face->setGouraud(f % 5 == 0);
    for (int j = 0; j < face->getVertexCount(); ++j) {
      Face3D::vtx corner;
      // Corner indices, tx and ty may be far outside any range; saving must still write them as
      // the reference does.
      Face3D::buildVtx(&corner, pick(j + 4), pick(j + 5), pick(j + 6));
      corner.color = Color(j * 80, 255 - f % 256, f % 7);
      face->setVertex(j, &corner);
    }
  }
  EXPECT_EQ(streamWritten(object), saved(object));
}

// A coordinate that is not finite stops the file where it stands and fails the stream, so a
// save through a file abandons it.
TEST(ObjectFileBytes, WritingStopsAtANonFiniteCoordinate) {
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    Object3D object;
    Vertex3D good(1, 2, 3), wrong(4, bad, 6);
    object.addVertex(&good);
    object.addVertex(&wrong);
    object.addVertex(&good);
    object.addFace(0, 1, 2);
    std::ostringstream out;
    // The second vertex is not finite, so the output ends after the first vertex line and the
    // stream's fail flag is set.
    object.save(out);
    EXPECT_TRUE(out.fail());
    EXPECT_EQ(
        "OBJECT3D_v1.0.1\r\nVertices: 3 Faces: 1\r\n\r\n--VERTEX_SECTION--\r\n\r\n"
        "VTX( x: 1 y: 2 z: 3 )\r\n",
        out.str());
  }
}

// Written a few pieces at a time, as the recovery copy writes, the file is the same bytes,
// including the stop at a coordinate that is not finite, which also ends the pieces.
TEST(ObjectFileBytes, WritingInPiecesGivesTheSameFile) {
  for (bool finite : {true, false}) {
    Object3D object;
    for (int i = 0; i < 300; ++i) {
      // In the non-finite round, only vertex 150 has a NaN z, so the output stops partway through
      // the vertex section.
      Vertex3D vertex(i * 0.25f, -i * 1e-05f, finite || i != 150 ? i * 3e+06f : NAN);
      object.addVertex(&vertex);
    }
    for (int f = 0; f < 200; ++f) {
      Face3D* face = f % 2 ? object.addFace(f, f + 1, f + 2) : object.addFace(f, f + 1, f + 2, 0);
      face->setColor(Color(f, 255 - f, f / 2));
    }
    std::ostringstream whole;
    object.save(whole);
    // The piece sizes run from one piece per call to more than the whole file. position carries
    // progress from one call to the next, and calls counts the calls that return false; fewer than
    // 1000 are expected.
    for (std::size_t pieces : {1, 2, 3, 32, 1000, 100000}) {
      SCOPED_TRACE(testing::Message() << "finite " << finite << ", pieces " << pieces);
      std::ostringstream out;
      std::size_t position = 0;
      int calls = 0;
      while (!object.savePieces(out, position, pieces) && calls < 1000) ++calls;
      EXPECT_LT(calls, 1000);
      EXPECT_EQ(whole.str(), out.str());
      // The fail flag is set only in the round with the NaN.
      EXPECT_EQ(!finite, out.fail());
      // The call is made after the bytes are compared, and a finished position makes it return
      // true again.
      EXPECT_TRUE(object.savePieces(out, position, pieces));  // done stays done
    }
    EXPECT_EQ(finite, !whole.fail());
  }
}

namespace {

// A two-vertex file with one token replaced: `field` names which.
std::string fileWith(const std::string& field, const std::string& token) {
  // The chosen field takes the given token and every other field keeps its standard text, so
  // fileWith("", "") gives the standard file.
  auto pick = [&](const char* name, const char* standard) {
    return field == name ? token : std::string(standard);
  };
  return "OBJECT3D_v1.0.1\r\nVertices: " + pick("vertices", "3") + " Faces: " + pick("faces", "1") +
         "\r\n\r\n--VERTEX_SECTION--\r\n\r\nVTX( x: " + pick("x", "1") +
         " y: 2 z: 3 )\r\nVTX( x: 4 y: 5 z: 6 )\r\nVTX( x: 7 y: 8 z: 9 )\r\n\r\n--FACE_SECTION--"
         "\r\n\r\nFace(\r\n      Vcount: " +
         pick("count", "3") + " Tex: " + pick("texture", "-1") + " R: " + pick("red", "10") +
         " G: 20 B: 30\r\n      DSided: " + pick("dsided", "0") +
         " GRD: 1\r\n       unused: 0 unused: 0\r\n      unused: 0 unused: 0 unused: 0\r\n"
         "      VTX(\r\n            Ind: " +
         pick("index", "0") + " TX: " + pick("tx", "5") +
         " TY: 6\r\n            R: 1 G: 2 B: 3  )\r\n      VTX(\r\n            Ind: 1 TX: 0 "
         "TY: 0\r\n            R: 0 G: 0 B: 0  )\r\n      VTX(\r\n            Ind: 2 TX: 0 TY: 0"
         "\r\n            R: 0 G: 0 B: 0  )\r\n" +
         pick("end", ")") + "\r\n";
}

// Going by these tests, load returns 0 for a file it accepts and 2 for one it refuses.
int loadText(Object3D& object, const std::string& text) {
  std::istringstream in(text);
  return object.load(in);
}

}  // namespace

TEST(ObjectFileBytes, FloatTokensAreReadAsTheyAlwaysWere) {
  const struct {
    const char* token;
    bool accepted;
    float value;
  } cases[] = {
      {"1", true, 1},
      {"-0", true, -0.0f},
      {"+2.5", true, 2.5f},
      {".5", true, 0.5f},
      {"5.", true, 5},
      {"1e5", true, 1e5f},
      {"1E+2", true, 100},
      {"2e-3", true, 0.002f},
      {"0x10", true, 16},
      {"0X1p4", true, 16},
      {"007", true, 7},
      {"1e-50", true, 0},
      {"-1e-50", true, -0.0f},
      {"1e-40", true, 1e-40f},
      {"3.4028234e38", true, FLT_MAX},
      {"0.100000001490116119384765625", true, 0.1f},
      {"123456789012345678901234567890", true, 123456789012345678901234567890.0f},
      {"16777217", true, 16777216},
      {"1e39", false, 0},
      {"-1e39", false, 0},
      {"inf", false, 0},
      {"-infinity", false, 0},
      {"nan", false, 0},
      {"NAN(12)", false, 0},
      {"1e", false, 0},
      {"e5", false, 0},
      {"--1", false, 0},
      {"+-1", false, 0},
      {"1.5f", false, 0},
      {"1,5", false, 0},
      {"12abc", false, 0},
      {"0x", false, 0},
      {"-", false, 0},
      {".", false, 0},
      {"\x01", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    Object3D object;
    // Only the first vertex's x is replaced, so a refused token refuses the whole file.
    int result = loadText(object, fileWith("x", c.token));
    // Values below the float range read as zero with their sign (1e-50), values above it are
    // refused (1e39), and 16777217 rounds to 16777216, the nearest float.
    ASSERT_EQ(c.accepted ? 0 : 2, result);
    if (!c.accepted) continue;
    EXPECT_EQ(c.value, object.getVertex(0)->x());
    // Zero and minus zero compare equal, so the sign is checked separately.
    EXPECT_EQ(std::signbit(c.value), std::signbit(object.getVertex(0)->x()));
  }
}

TEST(ObjectFileBytes, IntegerTokensAreReadAsTheyAlwaysWere) {
  const struct {
    const char* field;
    const char* token;
    bool accepted;
    int value;
  } cases[] = {
      {"texture", "7", true, 7},
      {"texture", "+7", true, 7},
      {"texture", "-0", true, 0},
      {"texture", "007", true, 7},
      {"texture", "2147483647", true, INT_MAX},
      {"texture", "-2147483648", true, INT_MIN},
      {"texture", "00000000000000000009", true, 9},
      {"texture", "000000000000000000009", false, 0},
      {"texture", "2147483648", false, 0},
      {"texture", "-2147483649", false, 0},
      {"texture", "99999999999999999999", false, 0},
      {"texture", "1.0", false, 0},
      {"texture", "0x10", false, 0},
      {"texture", "1e2", false, 0},
      {"texture", "+", false, 0},
      {"texture", "-", false, 0},
      {"texture", "--7", false, 0},
      {"texture", "7-", false, 0},
      {"red", "300", true, 255},
      {"red", "-5", true, 0},
      {"red", "+0255", true, 255},
      {"tx", "-1", true, -1},
      {"tx", "+2147483647", true, INT_MAX},
      {"count", "4", false, 0},  // a quad record needs a fourth corner
      {"count", "5", false, 0},
      {"count", "+3", true, 3},
      {"count", "03", true, 3},
      {"index", "3", false, 0},
      {"index", "-1", false, 0},
      {"index", "+2", true, 2},
      {"index", "00", true, 0},
      {"vertices", "+3", true, 3},
      {"vertices", "2", false, 0},
      {"vertices", "4", false, 0},
      {"vertices", "-3", false, 0},
      {"faces", "0", true, 0},
      {"faces", "+1", true, 1},
      {"faces", "2", false, 0},
      {"faces", "-1", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.token);
    Object3D object;
    int result = loadText(object, fileWith(c.field, c.token));
    // Twenty digits with leading zeros are accepted and twenty-one are refused. A red of 300 is
    // clamped to 255. A count of 4 is refused because the record holds only three corners. Index 3
    // is refused because the vertices are 0 to 2. The vertex count must match the three records,
    // while a face count of 0 is accepted and the face record after it goes unread.
    ASSERT_EQ(c.accepted ? 0 : 2, result);
    if (!c.accepted) {
      // A refused file leaves the object with no vertices.
      EXPECT_EQ(0, object.getVertexCount());
      continue;
    }
    const std::string field = c.field;
    if (field == "faces") {
      EXPECT_EQ(c.value, object.getFaceCount());
      continue;
    }
    const Face3D* face = object.getFace(0);
    ASSERT_NE(nullptr, face);
    // The "vertices" field has no case of its own, so it falls through to the last branch.
    const int read = field == "texture" ? face->getTexture()
                     : field == "red"   ? face->getColor().r()
                     : field == "tx"    ? face->corner(0).tx
                     : field == "count" ? face->getVertexCount()
                     : field == "index" ? face->corner(0).index
                                        : object.getVertexCount();
    EXPECT_EQ(c.value, read);
  }
}

TEST(ObjectFileBytes, BooleansLabelsAndSeparatorsAreReadAsTheyAlwaysWere) {
  const struct {
    const char* field;
    const char* token;
    bool accepted;
  } cases[] = {
      {"dsided", "1", true},   {"dsided", "0", true},     {"dsided", "01", false},
      {"dsided", "+1", false}, {"dsided", "2", false},    {"dsided", "true", false},
      {"end", ")", true},      {"end", "anything", true}, {"end", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.token);
    Object3D object;
    EXPECT_EQ(c.accepted ? 0 : 2, loadText(object, fileWith(c.field, c.token)));
  }
  const std::string standard = fileWith("", "");
  // Every kind of white space separates tokens; bytes that are not white space belong to them.
  for (const char* separator : {"\t", "\v", "\f", "\r", "\n", " \r\n\t "}) {
    std::string text = standard;
    // The search resumes after the inserted separator, so the spaces inside " \r\n\t " are not
    // replaced again.
    for (std::size_t at = text.find(' '); at != std::string::npos;
         at = text.find(' ', at + std::strlen(separator))) {
      text.replace(at, 1, separator);
    }
    Object3D object;
    EXPECT_EQ(0, loadText(object, text));
    // The two loads are compared through their saved bytes, against the standard text loaded the
    // same way.
    EXPECT_EQ(saved(object), [&] {
      Object3D reference;
      loadText(reference, standard);
      return saved(reference);
    }());
  }
  const struct {
    const char* from;
    const char* to;
  } glued[] = {{"VTX( x:", "VTX(\xA0x:"},
               {"Ind: 0",
                "Ind:\x01"
                "0"}};
  for (const auto& g : glued) {
    SCOPED_TRACE(g.to);
    std::string text = standard;
    std::size_t at = text.find(g.from);
    ASSERT_NE(std::string::npos, at);
    text.replace(at, std::strlen(g.from), g.to);
    Object3D object;
    EXPECT_EQ(2, loadText(object, text)) << "one token where there were two";
  }
  // Labels may be anything up to 4096 bytes, NUL bytes included; a longer token is refused.
  for (std::size_t length : {std::size_t(4096), std::size_t(4097)}) {
    std::string label(length, 'L');
    // A NUL byte inside the label stays part of the token.
    label[7] = '\0';
    std::string text = standard;
    // Replacing the four bytes of "Tex:" with the label gives a token of exactly 4096 or 4097
    // bytes.
    text.replace(text.find("Tex:"), 4, label);
    Object3D object;
    EXPECT_EQ(length <= 4096 ? 0 : 2, loadText(object, text));
  }
  Object3D object;
  // 4093 zeros plus "1.5" make 4096 bytes, which are accepted. 4094 zeros make 4097 bytes, which
  // are refused, even though the object was loaded before.
  EXPECT_EQ(0, loadText(object, fileWith("x", std::string(4093, '0') + "1.5")));
  EXPECT_EQ(1.5f, object.getVertex(0)->x());
  EXPECT_EQ(2, loadText(object, fileWith("x", std::string(4094, '0') + "1.5")));
}

// Every prefix of a file is refused until its last token is whole; whatever follows the last
// face is never read.
TEST(ObjectFileBytes, EveryPrefixIsRefusedAndTrailingBytesAreIgnored) {
  const std::string text = fileWith("", "");
  // This is the final ')' of the only face. Every prefix that ends before it is refused, and once
  // it is included the missing "\r\n" does not matter.
  const std::size_t lastToken = text.rfind(')');
  for (std::size_t length = 0; length < text.size(); ++length) {
    SCOPED_TRACE(length);
    Object3D object;
    EXPECT_EQ(length > lastToken ? 0 : 2, loadText(object, text.substr(0, length)));
  }
  for (const std::string& tail : {std::string("garbage"), std::string("\0\xff", 2),
                                  std::string(100000, 'x'), std::string("Face(")}) {
    Object3D object;
    EXPECT_EQ(0, loadText(object, text + tail));
    EXPECT_EQ(1, object.getFaceCount());
  }
}

TEST(ObjectFileBytes, ABigObjectReadsBackAsWritten) {
  Object3D object;
  const std::vector<float> values = floatTable();
  for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
    Vertex3D vertex(values[i], values[i + 1], values[i + 2]);
    object.addVertex(&vertex);
  }
  const int vertices = object.getVertexCount();
  for (int f = 0; f < 30000; ++f) {
    // Every third face is a quad. Indices wrap modulo the 6666 vertices, and textures run from -1
    // to 9.
    Face3D* face = f % 3 ? object.addFace(f % vertices, (f * 7) % vertices, (f * 13) % vertices)
                         : object.addFace(f % vertices, (f + 1) % vertices, (f + 2) % vertices,
                                          (f + 3) % vertices);
    face->setColor(Color(f % 256, f / 256 % 256, 7));
    face->setTexture(f % 11 - 1);
    face->setGouraud(f % 2);
  }
  const std::string text = saved(object);
  Object3D loaded;
  ASSERT_EQ(0, loadText(loaded, text));
  // Six significant digits change most random floats, but what is read back writes the same
  // file again.
  EXPECT_EQ(text, saved(loaded));
  std::string lf;
  for (char c : text) {
    // Every CR is removed; the file still loads, and saving it again restores the "\r\n" line
    // ends.
    if (c != '\r') lf.push_back(c);
  }
  Object3D fromLf;
  ASSERT_EQ(0, loadText(fromLf, lf));
  EXPECT_EQ(text, saved(fromLf));
  // Cut anywhere in the face section, the file is refused and nothing is kept.
  for (std::size_t cut : {text.size() / 2, text.size() - 3, text.size() * 9 / 10}) {
    Object3D cutShort;
    // A cut at half, at nine tenths, or three bytes before the end is refused, and the object
    // keeps no vertices and no faces.
    EXPECT_EQ(2, loadText(cutShort, text.substr(0, cut)));
    EXPECT_EQ(0, cutShort.getVertexCount());
    EXPECT_EQ(0, cutShort.getFaceCount());
  }
}
