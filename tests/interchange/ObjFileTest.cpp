// OBJ and MTL: the text written, the round trip back to the same object, what is read from
// other programs' files, and the files that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "interchange/ObjFile.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"

namespace {

int addVertex(Object3D& object, float x, float y, float z) {
  Vertex3D vertex(x, y, z);
  // Callers here ignore the result, because faces are built from indices counted in the order the
  // vertices were added.
  return object.addVertex(&vertex) - 1;
}

void setCorner(Face3D* face, int i, int tx, int ty, const Color& color) {
  // The corner is read first and written back whole, so its vertex index is kept and only the
  // texture position and colour change.
  Face3D::vtx corner;
  face->getVertex(i, &corner);
  corner.tx = tx;
  corner.ty = ty;
  corner.color = color;
  face->setVertex(i, &corner);
}

// A face as the editor makes it: the face colour on every corner too.
Face3D* paint(Face3D* face, const Color& color) {
  // The face colour is set first, and then each corner is read, recoloured and written back.
  face->setColor(color);
  for (int i = 0; i < face->getVertexCount(); ++i) {
    Face3D::vtx corner;
    face->getVertex(i, &corner);
    corner.color = color;
    face->setVertex(i, &corner);
  }
  return face;
}

// Two textures: 0 is 16 x 16, 1 is 64 x 32.
const std::vector<ObjFile::Texture> TEXTURES = {{"grass.bmp", 16, 16}, {"brick wall.bmp", 64, 32}};

struct Written {
  std::string obj, mtl;
};

// "m.mtl" is the library name the OBJ text refers to in its mtllib line. The test at the end of
// this group expects that line.
Written write(const Object3D& object, std::vector<std::string>* notes = nullptr) {
  std::ostringstream obj, mtl;
  ObjFile::write(object, TEXTURES, "m.mtl", obj, mtl, notes);
  return {obj.str(), mtl.str()};
}

// Reads `obj`, with `mtl` as the library "m.mtl" and the two textures above by name.
bool read(const Written& files, Object3D& out, std::string& error) {
  std::istringstream in(files.obj);
  // Only "m.mtl" opens. Any other name gets nullptr, which read reports as a library that cannot
  // be opened, as the "other.mtl" case expects.
  auto open = [&files](const std::string& name) -> std::unique_ptr<std::istream> {
    if (name != "m.mtl") return nullptr;
    return std::make_unique<std::istringstream>(files.mtl);
  };
  // The resolver matches a map_Kd name against TEXTURES exactly and gives back that texture's
  // index and size. An unknown name fails with "no such bitmap", which read puts after the texture
  // name in its error.
  auto resolve = [](const std::string& path, ObjFile::TextureRef& ref, std::string& reason) {
    for (int i = 0; i < static_cast<int>(TEXTURES.size()); ++i) {
      if (TEXTURES[i].mapName == path) {
        ref = {i, TEXTURES[i].width, TEXTURES[i].height};
        return true;
      }
    }
    reason = "no such bitmap";
    return false;
  };
  return ObjFile::read(in, open, resolve, out, error);
}

std::string pob(const Object3D& object) {
  std::ostringstream out;
  // Two objects count as equal in these tests when their saved texts are identical.
  object.save(out);
  return out.str();
}

Object3D triangle() {
  Object3D object;
  addVertex(object, 0, 0, 0);
  addVertex(object, 100, 0, 0);
  addVertex(object, 0, 0, 100);
  // The colour (170, 170, 200) is also what the reader gives a face that has no material or no Kd.
  // The colour tests below check this.
  paint(object.addFace(0, 1, 2), Color(170, 170, 200));
  return object;
}

Object3D coloredQuads() {
  Object3D object;
  for (int i = 0; i < 8; ++i)
    addVertex(object, i & 1 ? 50 : -50, i & 2 ? 50 : -50, i & 4 ? 50 : -50);
  const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (int i = 0; i < 6; ++i) {
    // Face i gets red 40 * i, green 255 - 40 * i, and blue 255 on even faces or 0 on odd ones. For
    // example, face 5 is (200, 55, 0).
    paint(object.addFace(quads[i][0], quads[i][1], quads[i][2], quads[i][3]),
          Color(40 * i, 255 - 40 * i, i % 2 ? 0 : 255));
  }
  return object;
}

Object3D textured() {
  Object3D object = coloredQuads();
  Face3D* brick = object.getFace(0);
  brick->setTexture(1);
  // Face 0 spans the whole 64 x 32 brick texture, from texel 0 to 63 across and 0 to 31 down.
  const int coords[4][2] = {{0, 0}, {63, 0}, {63, 31}, {0, 31}};
  for (int i = 0; i < 4; ++i) setCorner(brick, i, coords[i][0], coords[i][1], brick->getColor());
  Face3D* tiled = object.getFace(1);
  tiled->setTexture(0);
  // These coordinates lie outside the 16 x 16 grass texture (48, -16, 255 and -1). The round trip
  // must still give them back unchanged.
  const int tiles[4][2] = {{0, 0}, {48, 0}, {48, -16}, {-1, 255}};
  for (int i = 0; i < 4; ++i) setCorner(tiled, i, tiles[i][0], tiles[i][1], tiled->getColor());
  paint(object.getFace(2), Color(255, 255, 255))->setTexture(1);  // white: no colour line
  return object;
}

Object3D gouraud() {
  Object3D object = coloredQuads();
  Face3D* face = object.getFace(3);
  face->setGouraud(true);
  // Texture position -1, -1 marks a corner with no texture. The corner colours run from (0, 255,
  // 255) to (180, 255, 75).
  for (int i = 0; i < 4; ++i) setCorner(face, i, -1, -1, Color(60 * i, 255, 255 - 60 * i));
  // Corner colours that differ from the face colour on a flat face survive too.
  setCorner(object.getFace(4), 2, -1, -1, Color(1, 2, 3));
  return object;
}

Object3D flipped() {
  Object3D object = textured();
  for (int i = 0; i < object.getFaceCount(); ++i) {
    // The corners are read from this copy while reversed is written. Reading and writing the same
    // face would overwrite corners that had not been read yet.
    Face3D face = *object.getFace(i);
    Face3D reversed = face;
    Face3D::vtx corner;
    for (int j = 0; j < face.getVertexCount(); ++j) {
      // Corner j of reversed takes corner count - 1 - j, so the corner order flips while each
      // corner keeps its texture position and colour.
      face.getVertex(face.getVertexCount() - 1 - j, &corner);
      reversed.setVertex(j, &corner);
    }
    // Only even-numbered faces become double-sided, so both settings go through the round trip.
    reversed.setDoubleSided(i % 2 == 0);
    object.repFace(&reversed, i);
  }
  return object;
}

Object3D oddVertices() {
  Object3D object = triangle();
  // None of these values has a short exact decimal form. The round trip compares them with ==, so
  // the text written must give back the same floats.
  addVertex(object, 0.1f, 1e-7f, -3.5e6f);  // in no face
  addVertex(object, -0.0f, 123456.789f, 1.0f / 3);
  // This face is never painted, so it keeps whatever colour addFace gives it.
  object.addFace(4, 3, 0);
  return object;
}

Object3D readOrFail(const std::string& obj, const std::string& mtl = "") {
  Object3D object;
  std::string error;
  // On failure the test is marked failed, but the object read so far is still returned.
  EXPECT_TRUE(read({obj, mtl}, object, error)) << error;
  return object;
}

}  // namespace

TEST(ObjFile, RoundTripGivesBackTheSameObject) {
  const struct {
    const char* name;
    Object3D (*make)();
  } cases[] = {
      {"triangle", triangle}, {"coloured quads", coloredQuads},      {"textured", textured},
      {"gouraud", gouraud},   {"flipped and double-sided", flipped}, {"odd vertices", oddVertices}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Object3D original = c.make();
    Object3D loaded;
    std::string error;
    // An ASSERT inside the loop stops the whole test at the first case that fails, and
    // SCOPED_TRACE names that case.
    ASSERT_TRUE(read(write(original), loaded, error)) << error;
    ASSERT_EQ(original.getVertexCount(), loaded.getVertexCount());
    for (int i = 0; i < original.getVertexCount(); ++i) {
      const Vertex3D &a = *original.getVertex(i), &b = *loaded.getVertex(i);
      // Coordinates are compared with ==, not within a tolerance.
      EXPECT_TRUE(a.x() == b.x() && a.y() == b.y() && a.z() == b.z()) << "vertex " << i;
    }
    // The object file's text covers every field of every face.
    EXPECT_EQ(pob(original), pob(loaded));
  }
}

TEST(ObjFile, WritesOneBasedIndicesFlippedYAndVAndMaterials) {
  Object3D object;
  addVertex(object, 0, 0, 0);
  addVertex(object, 64, 0, 0);
  addVertex(object, 64, -32, 5);
  // The face is painted first so that its corners already carry the colour that setCorner writes
  // again below.
  Face3D* face = paint(object.addFace(0, 1, 2), Color(170, 170, 200));
  face->setTexture(1);
  setCorner(face, 0, 0, 32, Color(170, 170, 200));
  setCorner(face, 1, 64, 32, Color(170, 170, 200));
  setCorner(face, 2, 16, 8, Color(170, 170, 200));
  paint(object.addFace(2, 1, 0), Color(255, 0, 0));

  Written files = write(object);
  // In the expected text, y is negated: our (64, -32, 5) is written as "v 64 32 5". A texel
  // becomes its position over the texture size, with v turned over. On the 64 x 32 texture, (16,
  // 8) gives u = 16 / 64 = 0.25 and v = 1 - 8 / 32 = 0.75. Every line ends in CRLF.
  EXPECT_EQ(
      "# 3 vertices, 2 faces\r\n"
      "mtllib m.mtl\r\n"
      "v 0 0 0\r\n"
      "v 64 0 0\r\n"
      "v 64 32 5\r\n"
      "vt 0 0\r\n"
      "vt 1 0\r\n"
      "vt 0.25 0.75\r\n"
      "usemtl tex1_brick_wall_bmp_170_170_200\r\n"
      "f 1/1 2/2 3/3\r\n"
      "usemtl color_255_0_0\r\n"
      "f 3 2 1\r\n",
      files.obj);
  // In the expected text, the textured material's name joins the texture index, the map name with
  // spaces and dots made underscores, and the face colour. Its Kd is white, and the face colour is
  // kept in a "#qm color" line. The flat face's Kd is its colour over 255.
  EXPECT_EQ(
      "newmtl tex1_brick_wall_bmp_170_170_200\r\n"
      "Kd 1 1 1\r\n"
      "map_Kd brick wall.bmp\r\n"
      "#qm color 170 170 200\r\n"
      "\r\n"
      "newmtl color_255_0_0\r\n"
      "Kd 1 0 0\r\n"
      "\r\n",
      files.mtl);
}

TEST(ObjFile, FaceWithoutItsTextureIsWrittenFlatWithANote) {
  Object3D object = triangle();
  // Texture 5 lies beyond the two entries in TEXTURES.
  object.getFace(0)->setTexture(5);
  std::vector<std::string> notes;
  Written files = write(object, &notes);
  // The face is written with no texture coordinates, as "f 1 2 3", and no map_Kd reaches the
  // library.
  EXPECT_NE(std::string::npos, files.obj.find("f 1 2 3\r\n"));
  EXPECT_EQ(std::string::npos, files.mtl.find("map_Kd"));
  ASSERT_EQ(1u, notes.size());
  EXPECT_EQ("face 0: texture 5 is not in the texture set; written with its flat colour", notes[0]);
}

TEST(ObjFile, ReadsNegativeIndicesNormalsAndGroups) {
  // Negative indices count back from the last vertex defined so far. After three vertices, -3 is
  // the first. In "f 1 3 -1", -1 is the fourth vertex, which was defined just before it. The o, g
  // and s lines and the normal index are accepted, and no normal data is checked.
  Object3D object = readOrFail(
      "o thing\ng part\ns 1\nv 0 0 0\nv 1 0 0\nv 1 1 0\nvn 0 0 1\n"
      "f -3//1 -2//1 -1//-1\nv 0 1 0\nf 1 3 -1\n");
  ASSERT_EQ(2, object.getFaceCount());
  int indices[4];
  object.getFace(0)->getVertexIndices(indices);
  EXPECT_EQ((std::vector<int>{0, 1, 2}), std::vector<int>(indices, indices + 3));
  object.getFace(1)->getVertexIndices(indices);
  EXPECT_EQ((std::vector<int>{0, 2, 3}), std::vector<int>(indices, indices + 3));
  // OBJ's y is negated on reading, so "v 1 1 0" becomes y = -1.
  EXPECT_EQ(-1.0f, object.getVertex(2)->y());  // y up there, down here
}

TEST(ObjFile, ReadsColoursFromMaterialsVertexColoursAndDefaults) {
  // Three numbers after a vertex's position are its colour from 0 to 1. Kd with a single number is
  // a grey. Ns and illum are accepted without any effect on what is checked.
  Object3D object = readOrFail(
      "mtllib m.mtl\n"
      "v 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 1 1 0 0 0 1\nv 0 1 0\n"
      "f 1 2 3\n"  // no material: the editor's colour; vertex colours: Gouraud
      "usemtl grey\nf 1 3 4\n"
      "usemtl plain\nf 2 3 4\n",
      "newmtl grey\nKd 0.5\nNs 10\nillum 2\nnewmtl plain\n");
  ASSERT_EQ(3, object.getFaceCount());
  const Face3D& shaded = *object.getFace(0);
  EXPECT_TRUE(shaded.isGourauded());
  // All three corners carry vertex colours, so the face is Gouraud shaded, but the face colour is
  // still the default because the face has no material.
  EXPECT_EQ(Color(170, 170, 200), shaded.getColor());
  EXPECT_EQ(Color(0, 255, 0), shaded.corner(1).color);
  EXPECT_FALSE(object.getFace(1)->isGourauded());  // vertex 4 has no colour
  // Kd 0.5 gives 0.5 * 255 = 127.5, which is stored as 128. The corners of a flat face take the
  // face colour.
  EXPECT_EQ(Color(128, 128, 128), object.getFace(1)->getColor());
  EXPECT_EQ(Color(128, 128, 128), object.getFace(1)->corner(2).color);
  // The material "plain" has no Kd, so the face gets the default colour.
  EXPECT_EQ(Color(170, 170, 200), object.getFace(2)->getColor());
}

TEST(ObjFile, ReadsTextureCoordinatesAsTexelsAndFacesWithoutThemUntextured) {
  // Texture coordinates become texels as u * width and (1 - v) * height on the 64 x 32 brick
  // texture. For example, vt 0.5 0.25 gives (32, 24).
  Object3D object = readOrFail(
      "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 1\nvt 1 0\nvt 0.5 0.25\n"
      "usemtl b\nf 1/1 2/2 3/3\nusemtl c\nf 1 2 3\n",
      "newmtl b\nmap_Kd brick wall.bmp\nnewmtl c\nKd 0 0 1\n");
  const Face3D& face = *object.getFace(0);
  EXPECT_EQ(1, face.getTexture());
  EXPECT_EQ(0, face.corner(0).tx);
  EXPECT_EQ(0, face.corner(0).ty);
  EXPECT_EQ(64, face.corner(1).tx);
  EXPECT_EQ(32, face.corner(1).ty);
  EXPECT_EQ(32, face.corner(2).tx);
  EXPECT_EQ(24, face.corner(2).ty);
  // A face whose material has no texture gets texture -1, and texture position -1 on its corners.
  EXPECT_EQ(-1, object.getFace(1)->getTexture());
  EXPECT_EQ(-1, object.getFace(1)->corner(0).tx);
}

// An L-shaped hexagon: concave at one corner, so a fan from the first corner would cover the
// notch. The triangles must cover exactly its area and face the same way.
TEST(ObjFile, SplitsLargerPolygonsIntoTrianglesThatCoverThem) {
  // The L covers 2 x 2 less its 1 x 1 notch, an area of 3. A six-cornered polygon must give 6 - 2
  // = 4 triangles.
  const char* const hexagons[] = {
      "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\nf 1 2 3 4 5 6\n",
      "v 0 0 0\nv 2 0 0\nv 2 1 0\nv 1 1 0\nv 1 2 0\nv 0 2 0\nf 4 5 6 1 2 3\n",  // notch first
      "v 0 0 0\nv 0 2 0\nv 1 2 0\nv 1 1 0\nv 2 1 0\nv 2 0 0\nf 1 2 3 4 5 6\n",  // clockwise
  };
  for (const char* text : hexagons) {
    SCOPED_TRACE(text);
    Object3D object = readOrFail(text);
    ASSERT_EQ(4, object.getFaceCount());
    // Only the clockwise hexagon lists (0, 2) straight before (1, 2). For it, the expected sign of
    // every triangle is turned around.
    double polygonSign = std::string(text).find("v 0 2 0\nv 1 2") != std::string::npos ? -1 : 1;
    double total = 0;
    for (int i = 0; i < 4; ++i) {
      const Face3D& face = *object.getFace(i);
      ASSERT_EQ(3, face.getVertexCount());
      const Vertex3D* v[3];
      for (int j = 0; j < 3; ++j) v[j] = object.getVertex(face.corner(j).index);
      // Signed area in the flipped y of our world: the sign is the face's winding.
      double area = ((v[1]->x() - v[0]->x()) * (-v[2]->y() + v[0]->y()) -
                     (-v[1]->y() + v[0]->y()) * (v[2]->x() - v[0]->x())) /
                    2;
      // Each triangle must have the polygon's winding, so none is turned over and none has zero
      // area.
      EXPECT_GT(area * polygonSign, 0) << "triangle " << i;
      total += area * polygonSign;
    }
    // With every area positive, a sum of exactly 3 means the triangles neither overlap nor leave a
    // gap.
    EXPECT_DOUBLE_EQ(3.0, total);
  }
}

TEST(ObjFile, MalformedFilesAreRefusedWithTheLineAndTheObjectUntouched) {
  const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
  // Messages are matched as substrings, so some cases pin only the part after the line number. An
  // empty message marks input that must be accepted. Index 0 is never a valid OBJ index. -5
  // reaches before the first of four vertices. The twenty-digit index does not fit an integer.
  // 1e39 is beyond float range and is refused like nan. Library errors are prefixed with the
  // library's name.
  const struct {
    std::string obj, mtl, message;
  } cases[] = {
      {square + "f 1 2 5\n", "", "line 5: vertex index 5 is out of range (4 defined so far)"},
      {square + "f 1 2 0\n", "", "line 5: vertex index '0' is not a valid index"},
      {square + "f -5 1 2\n", "", "line 5: vertex index -5 is out of range"},
      {"f 1 2 3\n" + square, "", "line 1: vertex index 1 is out of range (0 defined so far)"},
      {square + "f 1 2 99999999999999999999\n", "", "is not a valid index"},
      {square + "f 1 2 3x\n", "", "vertex index '3x' is not a valid index"},
      {square + "vt 0 0\nf 1/1 2/1 3/1\nf 1/1 2/3 3/1\n", "", "line 7: texture coordinate index 3"},
      {square + "f 1//1 2//1 3//1\n", "", "line 5: normal index 1 is out of range"},
      {square + "vt 0 0\nf 1/1 2 3\n", "", "some corners of the face have texture coordinates"},
      {square + "f 1 2\n", "", "line 5: a face needs at least three corners"},
      {square + "f 1/1/1/1 2 3\n", "", "has too many parts"},
      {square + "l 1 2\n", "", "line 5: lines and points cannot be part of an object"},
      {square + "curv 0 1 1 2\n", "", "line 5: 'curv' statements are not supported"},
      {"v 0 0\n", "", "line 1: a vertex needs three numbers"},
      {"v 0 nan 0\n", "", "line 1: a vertex coordinate is not a number"},
      {"v 0 1e39 0\n", "", "line 1: a vertex coordinate is not a number"},
      {"vt 0 x\n", "", "line 1: a texture coordinate is not a number"},
      {square + "usemtl nowhere\nf 1 2 3\n", "", "line 5: material 'nowhere' is not defined"},
      {"mtllib other.mtl\n", "", "line 1: material library 'other.mtl' cannot be opened"},
      {"mtllib m.mtl\n", "newmtl a\nmap_Kd -s 2 2 1 grass.bmp\n",
       "m.mtl line 2: texture options are not supported"},
      {"mtllib m.mtl\n", "Kd 1 0 0\n", "m.mtl line 1: 'Kd' before any newmtl"},
      {"mtllib m.mtl\n", "newmtl a\nKd 1 0\n", "m.mtl line 2: Kd needs one or three numbers"},
      {"mtllib m.mtl\n", "newmtl a\nnewmtl a\n", "m.mtl line 2: material 'a' is defined twice"},
      {"mtllib m.mtl\n" + square + "vt 0 0\nusemtl a\nf 1/1 2/1 3/1\n",
       "newmtl a\nmap_Kd missing.bmp\n", "m.mtl line 2: texture 'missing.bmp': no such bitmap"},
      {"mtllib m.mtl\n" + square + "usemtl a\nf 1 2 3\n", "newmtl a\nmap_Kd grass.bmp\n",
       "line 7: the face has material 'a' with a texture but no texture coordinates"},
      {"mtllib m.mtl\n" + square + "vt 1e30 0\nusemtl a\nf 1/1 2/1 3/1\n",
       "newmtl a\nmap_Kd grass.bmp\n", "line 8: a texture coordinate is too far outside"},
      {square + "v 2 0 0\nv 3 0 0\nv 4 0 0\nf 1 2 5 6 7\n", "",
       "line 8: the polygon cannot be split"},
      {square + "f 1 2 3\n#qm face 0 1 255 0 0\n", "", "line 6: '#qm face' does not match"},
      {square + "#qm face 0 0 1 2 3 1 2 3 1 2 3\n", "", "line 5: '#qm face' must follow"},
      {square + "f 1 2 3\n#qm face 2 0 1 2 3 1 2 3 1 2 3\n", "", "value out of range"},
      {"v 0 0 0 \\\n", "", ""},  // a continued line at the very end is just a line
      {std::string(ObjFile::MAX_LINE_LENGTH + 1, '#') + "\n", "", "line 1: longer than 65536"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.obj.substr(0, 200));
    // Reading starts from a non-empty object, so the test can see that a refused file leaves it
    // untouched.
    Object3D object = triangle();
    std::string error;
    bool accepted = read({c.obj, c.mtl}, object, error);
    if (c.message.empty()) {
      EXPECT_TRUE(accepted) << error;
      continue;
    }
    EXPECT_FALSE(accepted);
    EXPECT_NE(std::string::npos, error.find(c.message)) << error;
    // A fresh triangle is the reference for the object as it was before the read.
    EXPECT_EQ(pob(triangle()), pob(object));
  }
}

TEST(ObjFile, WithoutAnOpenerMaterialLibrariesAreRefusedNotCalled) {
  Object3D object;
  std::string error;
  std::istringstream library("mtllib a.mtl b.mtl\n");
  // With no opener and no resolver, read refuses at the first library named, not at b.mtl.
  EXPECT_FALSE(ObjFile::read(library, nullptr, nullptr, object, error));
  EXPECT_EQ("line 1: material library 'a.mtl' cannot be opened", error);
}

TEST(ObjFile, PolygonsOfManyCornersAreSplitUpToTheLimit) {
  auto circle = [](int corners) {
    std::string text;
    for (int i = 0; i < corners; ++i) {
      // std::to_string writes six decimals, enough for the corners to stay in convex order on the
      // unit circle.
      double angle = 2 * M_PI * i / corners;
      text +=
          "v " + std::to_string(std::cos(angle)) + " " + std::to_string(std::sin(angle)) + " 0\n";
    }
    text += "f";
    for (int i = 1; i <= corners; ++i) text += " " + std::to_string(i);
    return text + "\n";
  };
  Object3D object;
  std::string error;
  ASSERT_TRUE(read({circle(ObjFile::MAX_POLYGON_CORNERS), ""}, object, error)) << error;
  // A convex polygon of n corners gives n - 2 triangles.
  EXPECT_EQ(ObjFile::MAX_POLYGON_CORNERS - 2, object.getFaceCount());
  EXPECT_FALSE(read({circle(ObjFile::MAX_POLYGON_CORNERS + 1), ""}, object, error));
  // The expected message implies that MAX_POLYGON_CORNERS is 1024.
  EXPECT_NE(std::string::npos, error.find("a face of 1025 corners is more than the 1024"));
}

TEST(ObjFile, SavesBothFilesAndLoadsThemBackFromTheirDirectory) {
  TempDir dir;
  const Object3D original = textured();
  std::filesystem::create_directory(dir.file("my objects"));
  // The name has a space and an upper-case extension, so it tests how the library's name is
  // derived.
  const std::string path = dir.file("my objects/Box Shape.OBJ");
  ASSERT_EQ(0, ObjFile::save(path, original, TEXTURES));
  // The library sits beside the OBJ file and takes its stem with spaces made underscores, and a
  // lower-case ".mtl".
  EXPECT_EQ(dir.file("my objects/Box_Shape.mtl"), ObjFile::mtlPathFor(path));
  EXPECT_NE(std::string::npos,
            dir.read("my objects/Box Shape.OBJ").find("mtllib Box_Shape.mtl\r\n"));

  std::vector<std::string> asked;
  auto resolve = [&asked](const std::string& map, ObjFile::TextureRef& ref, std::string&) {
    asked.push_back(map);
    // The sizes given back match TEXTURES: 16 x 16 for grass and 64 x 32 for brick. Only then can
    // the loaded object equal the saved one.
    ref = {map.find("grass") != std::string::npos ? 0 : 1, 64, 32};
    if (ref.index == 0) ref.width = ref.height = 16;
    return true;
  };
  Object3D loaded;
  std::string error;
  ASSERT_TRUE(ObjFile::load(path, resolve, loaded, error)) << error;
  EXPECT_EQ(pob(original), pob(loaded));
  // load hands the resolver each map name joined to the OBJ file's directory. Brick wall.bmp comes
  // first, as face 0 uses it.
  EXPECT_EQ((std::vector<std::string>{dir.file("my objects/brick wall.bmp"),
                                      dir.file("my objects/grass.bmp")}),
            asked);

  EXPECT_FALSE(ObjFile::load(dir.file("none.obj"), resolve, loaded, error));
  // Errors name only the file, not its directory.
  EXPECT_EQ("none.obj: cannot be opened", error);
  dir.write("bad.obj", "v 0 0 0\nf 1 1 2\n");
  EXPECT_FALSE(ObjFile::load(dir.file("bad.obj"), resolve, loaded, error));
  EXPECT_EQ("bad.obj line 2: vertex index 2 is out of range (1 defined so far)", error);
  // save gives 1 when the directory does not exist.
  EXPECT_EQ(1, ObjFile::save(dir.file("no/such/dir/x.obj"), original, TEXTURES));
}

TEST(ObjFile, RecognisesItsExtensionInAnyCase) {
  // The match ignores case, and a name that is only ".obj" counts.
  for (const char* name : {"a.obj", "C:\\x\\B.OBJ", "c.Obj", ".obj"})
    EXPECT_TRUE(ObjFile::hasObjExtension(name)) << name;
  // The extension must be last and must have its dot.
  for (const char* name : {"a.POB", "obj", "a.obj.bak", "a.objx"})
    EXPECT_FALSE(ObjFile::hasObjExtension(name)) << name;
}
