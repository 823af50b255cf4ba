// The object file: exact bytes written, tolerant but safe reading, crash-safe saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>

#include "model/Object3D.h"
#include "tests/DiskFull.h"
#include "tests/TempDir.h"

namespace {

// The one-triangle file exactly as the program writes it.
const char* const TRIANGLE_FILE =
    "OBJECT3D_v1.0.1\r\n"
    "Vertices: 3 Faces: 1\r\n"
    "\r\n"
    "--VERTEX_SECTION--\r\n"
    "\r\n"
    "VTX( x: 0 y: 0 z: 0 )\r\n"
    "VTX( x: 100 y: 0 z: 0 )\r\n"
    "VTX( x: 0 y: 0 z: 100 )\r\n"
    "\r\n"
    "--FACE_SECTION--\r\n"
    "\r\n"
    "Face(\r\n"
    "      Vcount: 3 Tex: -1 R: 0 G: 0 B: 0\r\n"
    "      DSided: 0 GRD: 0\r\n"
    "       unused: 0 unused: 0\r\n"
    "      unused: 0 unused: 0 unused: 0\r\n"
    "      VTX(\r\n"
    "            Ind: 0 TX: -1 TY: -1\r\n"
    "            R: 0 G: 0 B: 0  )\r\n"
    "      VTX(\r\n"
    "            Ind: 1 TX: -1 TY: -1\r\n"
    "            R: 0 G: 0 B: 0  )\r\n"
    "      VTX(\r\n"
    "            Ind: 2 TX: -1 TY: -1\r\n"
    "            R: 0 G: 0 B: 0  )\r\n"
    ")\r\n";

// Builds the object whose saved form is TRIANGLE_FILE: the three vertex lines and the face with
// indices 0, 1, 2 come from here, so changing a coordinate or their order breaks the exact-bytes
// tests.
Object3D triangle() {
  Object3D object;
  Vertex3D vertices[] = {{0, 0, 0}, {100, 0, 0}, {0, 0, 100}};
  for (const Vertex3D& vertex : vertices) object.addVertex(&vertex);
  object.addFace(0, 1, 2);
  return object;
}

// Saves to a string stream, so tests compare the exact bytes, including every \r\n, without
// touching the disk.
std::string saved(const Object3D& object) {
  std::ostringstream out;
  object.save(out);
  return out.str();
}

// Passes back load's result code unchanged: the tests expect 0 for a good file and 2 for text that
// is not a valid object file.
int loadText(Object3D& object, const std::string& text) {
  std::istringstream in(text);
  return object.load(in);
}

// Replaces each occurrence of from; with from "\r\n" and to "\n", "a\r\nb\r\n" becomes "a\nb\n".
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Searching again from after the inserted text means a replacement that contains from is never
    // matched again, which would otherwise loop forever.
    at += to.size();
  }
  return text;
}

}  // namespace

// The written bytes must match TRIANGLE_FILE exactly, spacing and CR LF line ends included.
TEST(ObjectFile, WritesTheOneTriangleFileExactly) { EXPECT_EQ(TRIANGLE_FILE, saved(triangle())); }

TEST(ObjectFile, WritesAnEmptyObjectAndReadsItBack) {
  Object3D empty;
  // With no vertex lines, the blank line after the vertex marker and the one before the face
  // marker meet, giving three \r\n in a row.
  const std::string expected =
      "OBJECT3D_v1.0.1\r\nVertices: 0 Faces: 0\r\n\r\n--VERTEX_SECTION--\r\n\r\n\r\n"
      "--FACE_SECTION--\r\n\r\n";
  EXPECT_EQ(expected, saved(empty));
  // Starting from the triangle shows that loading replaces the vertices and faces already there
  // rather than adding to them.
  Object3D loaded = triangle();
  EXPECT_EQ(0, loadText(loaded, expected));
  EXPECT_EQ(0, loaded.getVertexCount());
  EXPECT_EQ(0, loaded.getFaceCount());
}

TEST(ObjectFile, WritesTextureColoursAndFlags) {
  Object3D object = triangle();
  Face3D* face = object.getFace(0);
  face->setTexture(7);
  face->setDoubleSided(true);
  face->setColor(Color(170, 170, 200));
  const int coords[3][2] = {{0, 0}, {63, 0}, {63, 63}};
  for (int i = 0; i < 3; ++i) {
    Face3D::vtx corner;
    // Each corner is read, changed and written back, so its index and any field not set here keep
    // their values.
    face->getVertex(i, &corner);
    corner.tx = coords[i][0];
    corner.ty = coords[i][1];
    // Corner i gets colour (i, 2i, 255), so corner 1 writes R: 1 G: 2 B: 255, as checked below.
    corner.color = Color(i, 2 * i, 255);
    face->setVertex(i, &corner);
  }
  std::string text = saved(object);
  EXPECT_NE(std::string::npos, text.find("      Vcount: 3 Tex: 7 R: 170 G: 170 B: 200\r\n"));
  EXPECT_NE(std::string::npos, text.find("      DSided: 1 GRD: 0\r\n"));
  // Corner 1's record: coords[1] gives TX 63 TY 0. Its two lines must be adjacent, with the colour
  // line ending in two spaces and a bracket.
  EXPECT_NE(std::string::npos, text.find("            Ind: 1 TX: 63 TY: 0\r\n"
                                         "            R: 1 G: 2 B: 255  )\r\n"));
  Object3D loaded;
  ASSERT_EQ(0, loadText(loaded, text));
  // Saving what was loaded must give the same text, so every field that is written is also read
  // back.
  EXPECT_EQ(text, saved(loaded));
}

TEST(ObjectFile, LineEndsAndWhitespaceDoNotMatter) {
  // lf uses bare newlines, and oneLine puts the whole file on one line separated by spaces.
  const std::string lf = replaceAll(TRIANGLE_FILE, "\r\n", "\n");
  const std::string oneLine = replaceAll(TRIANGLE_FILE, "\r\n", " ");
  // tabs puts a tab after each newline and turns every space into two tabs. All four layouts must
  // load, so the reader cannot depend on line ends or on the kind or number of blank characters.
  const std::string tabs = replaceAll(replaceAll(TRIANGLE_FILE, "\r\n", "\n\t"), " ", "\t\t");
  for (const std::string& text : {std::string(TRIANGLE_FILE), lf, oneLine, tabs}) {
    Object3D object;
    ASSERT_EQ(0, loadText(object, text));
    // Whatever layout was read, saving writes the canonical form again.
    EXPECT_EQ(TRIANGLE_FILE, saved(object));
  }
}

TEST(ObjectFile, RoundTripKeepsQuadsAndGouraud) {
  Object3D object = triangle();
  // The coordinates need a fraction, a minus sign and an exponent. 1e-7 must come back bit-equal
  // after being written with six significant digits.
  Vertex3D fourth(1.5f, -2.25f, 1e-7f);
  object.addVertex(&fourth);
  // A four-corner face in reverse order, marked Gouraud, checks that a corner count of 4 and GRD 1
  // both survive the round trip.
  Face3D* quad = object.addFace(3, 2, 1, 0);
  quad->setGouraud(true);
  Object3D loaded;
  ASSERT_EQ(0, loadText(loaded, saved(object)));
  ASSERT_EQ(2, loaded.getFaceCount());
  EXPECT_EQ(4, loaded.getFace(1)->getVertexCount());
  EXPECT_TRUE(loaded.getFace(1)->isGourauded());
  EXPECT_EQ(1e-7f, loaded.getVertex(3)->z());
  EXPECT_EQ(saved(object), saved(loaded));
}

TEST(ObjectFile, WrongHeaderIsNotAnObjectFileAndLeavesTheObjectEmpty) {
  // The headers differ from the right one by version, letter case or a trailing character, or are
  // empty. Every one of them must be refused.
  for (const char* header : {"OBJECT3D_v1.0.0", "object3d_v1.0.1", "OBJECT3D_v1.0.1x", ""}) {
    SCOPED_TRACE(header);
    Object3D object = triangle();
    std::string text = TRIANGLE_FILE;
    // The first 15 characters are exactly the header, so only the header is swapped. With "" the
    // text starts at the counts line.
    text.replace(0, 15, header);
    // Result 2 also clears the triangle loaded before, so nothing from a rejected file or from the
    // earlier object remains.
    EXPECT_EQ(2, loadText(object, text));
    EXPECT_EQ(0, object.getVertexCount());
    EXPECT_EQ(0, object.getFaceCount());
  }
}

// Every change here is one the program must never act on: the object comes back empty with 2.
TEST(ObjectFile, MalformedFilesAreRejected) {
  // Each case replaces the first occurrence of from with to in TRIANGLE_FILE. "Ind: 0" first
  // occurs in the first corner. The cut case drops the last corner's closing bracket and the
  // face's, so the file ends inside a face.
  const struct {
    const char* what;
    const char* from;
    const char* to;
  } cases[] = {
      {"corner count 5", "Vcount: 3", "Vcount: 5"},
      {"corner count 0", "Vcount: 3", "Vcount: 0"},
      {"index past the vertices", "Ind: 2", "Ind: 3"},
      {"negative index", "Ind: 0", "Ind: -1"},
      {"negative vertex count", "Vertices: 3", "Vertices: -3"},
      {"negative face count", "Faces: 1", "Faces: -1"},
      {"vertex count beyond the data", "Vertices: 3", "Vertices: 4"},
      {"face count beyond the data", "Faces: 1", "Faces: 2"},
      {"absurd face count", "Faces: 1", "Faces: 2147483647"},
      {"count beyond 32 bits", "Vertices: 3", "Vertices: 99999999999999999999"},
      {"count not a number", "Faces: 1", "Faces: one"},
      {"count with trailing letters", "Vertices: 3", "Vertices: 3abc"},
      {"coordinate not a number", "x: 100", "x: 1OO"},
      {"infinite coordinate", "x: 100", "x: 1e999"},
      {"boolean 2", "DSided: 0", "DSided: 2"},
      {"colour not a number", "R: 0 G: 0 B: 0\r\n      DSided", "R: red G: 0 B: 0\r\n      DSided"},
      {"file cut in a face", "R: 0 G: 0 B: 0  )\r\n)\r\n", "R: 0 G: 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = TRIANGLE_FILE;
    std::size_t at = text.find(c.from);
    // Asserting that the text was found keeps an outdated from string from quietly testing the
    // untouched file.
    ASSERT_NE(std::string::npos, at);
    text.replace(at, std::string(c.from).size(), c.to);
    Object3D object = triangle();
    EXPECT_EQ(2, loadText(object, text));
    EXPECT_EQ(0, object.getVertexCount());
    EXPECT_EQ(0, object.getFaceCount());
  }
}

// A vertex count ten million digits long must be refused with 2.
TEST(ObjectFile, OverlongTokenIsRejectedWithoutReadingItWhole) {
  Object3D object;
  EXPECT_EQ(2, loadText(object, "OBJECT3D_v1.0.1 Vertices: " + std::string(10000000, '1')));
}

TEST(ObjectFile, EveryCollectedMalformedFileIsRejected) {
  int count = 0;
  // Every .POB file in the malformed data directory must be refused and leave no vertices. Files
  // with other extensions are skipped.
  for (const auto& entry : std::filesystem::directory_iterator(QM_TEST_DATA "/malformed")) {
    if (entry.path().extension() != ".POB") continue;
    SCOPED_TRACE(entry.path().string());
    Object3D object = triangle();
    EXPECT_EQ(2, object.load(entry.path().string()));
    EXPECT_EQ(0, object.getVertexCount());
    ++count;
  }
  // Requiring at least one file keeps the test from passing when the directory holds none.
  EXPECT_GT(count, 0);
}

TEST(ObjectFile, MissingFileIsResultOneAndKeepsTheObject) {
  TempDir dir;
  Object3D object = triangle();
  // A missing file and a directory both give result 1. Unlike result 2, this keeps the object's
  // three vertices.
  EXPECT_EQ(1, object.load(dir.file("missing.POB")));
  EXPECT_EQ(1, object.load(dir.path()));
  EXPECT_EQ(3, object.getVertexCount());
}

TEST(ObjectFile, SavesToAFileAndLoadsItBack) {
  TempDir dir;
  ASSERT_EQ(0, triangle().save(dir.file("tri.POB")));
  EXPECT_EQ(TRIANGLE_FILE, dir.read("tri.POB"));
  Object3D loaded;
  EXPECT_EQ(0, loaded.load(dir.file("tri.POB")));
  EXPECT_EQ(1, loaded.getFaceCount());
  // Save returns 1 when the target's directory does not exist.
  EXPECT_EQ(1, triangle().save(dir.file("no/dir/tri.POB")));
}

TEST(ObjectFile, FailedSaveLeavesThePreviousFileIntact) {
  TempDir dir;
  ASSERT_EQ(0, triangle().save(dir.file("tri.POB")));
  Object3D big;
  // A thousand vertices give the save plenty to write while DiskFull is in effect.
  for (int i = 0; i < 1000; ++i) {
    Vertex3D vertex(float(i), 0, 0);
    big.addVertex(&vertex);
  }
  int result;
  {
    DiskFull full;
    ASSERT_TRUE(full.isActive());
    result = big.save(dir.file("tri.POB"));
  }
  EXPECT_EQ(1, result);
  EXPECT_EQ(TRIANGLE_FILE, dir.read("tri.POB"));
  // A single entry means no temporary file was left beside tri.POB.
  EXPECT_EQ(1u, dir.entries().size());
}

// The reader refuses "inf" and "nan", so a file holding one could never be opened again.
TEST(ObjectFile, ANonFiniteCoordinateIsNeverWritten) {
  TempDir dir;
  ASSERT_EQ(0, triangle().save(dir.file("tri.POB")));
  // An infinity of either sign or NaN, added to the triangle as a fourth vertex, must make save
  // return 1. The good file written first must stay byte for byte, with no temporary left.
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    Object3D object = triangle();
    Vertex3D vertex(1, 2, bad);
    object.addVertex(&vertex);
    EXPECT_EQ(1, object.save(dir.file("tri.POB")));
    EXPECT_EQ(TRIANGLE_FILE, dir.read("tri.POB"));
    EXPECT_EQ(1u, dir.entries().size());
  }
}
