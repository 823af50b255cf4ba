// Builds the sample project of examples/: three textured objects made with the editor's own
// modelling operations (vertices at the cursor, faces from the selection, extruded edges,
// a circle, moves and scaling), their PNG texture set and the project file that lists them.
// Runs headless: makeexamples OUTPUT_DIRECTORY (the project's working directory).
#include <allegro.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/EdProject.h"
#include "editor/Modelling.h"
#include "model/Cursor3D.h"
#include "model/FileFormat.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"
#include "textures/PngFile.h"

namespace {

// Views as the modelling operations number them; 3, the perspective view, scales all axes.
const int TOP = 0, FRONT = 1, ALL_AXES = 3;
// Each object is built small and then scaled up, so it fills the editor's views.
const float SCALE = 2.5f;

struct Texture {
  const char* name;
  int width, height;
};
const Texture PLANKS = {"planks.png", 64, 64};
const Texture STAVES = {"staves.png", 32, 64};
const Texture STONES = {"stones.png", 64, 64};
const Texture ROOF = {"roof.png", 64, 32};
const Texture TEXTURES[] = {PLANKS, STAVES, STONES, ROOF};

// The editor's state for one object: the object, the cursor and the two selections.
struct Workbench {
  Object3D object;
  Cursor3D cursor;
  IndexList vertices, faces;
  Modelling modelling{object, cursor, vertices, faces};

  int vertexAt(float x, float y, float z) {
    cursor.setPosition(x, y, z);
    modelling.addVertex();
    return vertices.at(0);
  }
  // A face on the vertices in this order, as selecting them one by one and pressing space.
  int face(std::initializer_list<int> corners) {
    modelling.unselectAll();
    for (int corner : corners) vertices.add(corner);
    modelling.makeFace();
    return faces.at(0);
  }
  // The edge a, b pulled straight up (y points down) by `height`: returns the new edge.
  std::pair<int, int> extrudeUp(int a, int b, float height) {
    modelling.unselectAll();
    vertices.add(a);
    vertices.add(b);
    modelling.extrudeFace();
    modelling.moveSelectedVertices(FRONT, 0, -height);
    return {vertices.at(0), vertices.at(1)};
  }
  // Everything scaled about the origin, as the scale key does with all vertices selected.
  Object3D finished() {
    modelling.unselectAll();
    for (int i = 0; i < object.getVertexCount(); ++i) vertices.add(i);
    modelling.scaleSelectedVertices(ALL_AXES, SCALE, Vertex3D(0, 0, 0));
    modelling.unselectAll();
    return object;
  }
};

// The unit normal on a face's front side; our world is left-handed, so it is the negated
// right-hand normal (interchange/Axes.h).
void frontNormal(const Object3D& object, const Face3D& face, double n[3]) {
  n[0] = n[1] = n[2] = 0;
  const int count = face.getVertexCount();
  for (int i = 0; i < count; ++i) {
    const Vertex3D& a = *object.getVertex(face.corner(i).index);
    const Vertex3D& b = *object.getVertex(face.corner((i + 1) % count).index);
    n[0] -= (double(a.y()) - b.y()) * (double(a.z()) + b.z());
    n[1] -= (double(a.z()) - b.z()) * (double(a.x()) + b.x());
    n[2] -= (double(a.x()) - b.x()) * (double(a.y()) + b.y());
  }
  double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int k = 0; k < 3; ++k) n[k] /= length;
}

void centreOf(const Object3D& object, const Face3D& face, double c[3]) {
  c[0] = c[1] = c[2] = 0;
  for (int i = 0; i < face.getVertexCount(); ++i) {
    const Vertex3D& v = *object.getVertex(face.corner(i).index);
    c[0] += v.x() / face.getVertexCount();
    c[1] += v.y() / face.getVertexCount();
    c[2] += v.z() / face.getVertexCount();
  }
}

// Turns every face in first..last whose front looks into the part around `inside` with the
// editor's "Invert normal", so that each shows from outside.
void faceOutwards(Workbench& bench, int first, int last, const double inside[3]) {
  bench.modelling.unselectAll();
  for (int i = first; i <= last; ++i) {
    const Face3D& face = *bench.object.getFace(i);
    double n[3], c[3];
    frontNormal(bench.object, face, n);
    centreOf(bench.object, face, c);
    double outwards =
        n[0] * (c[0] - inside[0]) + n[1] * (c[1] - inside[1]) + n[2] * (c[2] - inside[2]);
    if (outwards < 0) bench.faces.add(i);
  }
  bench.modelling.invertNormal(false);
  bench.modelling.unselectAll();
}

// One upright copy of the texture (`repeat` times across) over the face, as seen from its
// front: walls and slopes take their height from y, level faces from z.
void texture(Workbench& bench, int faceIndex, int textureIndex, const Texture& tex,
             float repeat = 1) {
  Face3D face = *bench.object.getFace(faceIndex);
  double n[3];
  frontNormal(bench.object, face, n);
  const bool level = std::fabs(n[1]) > 0.7;
  double across[3] = {n[2], 0, -n[0]};  // horizontal, along a wall
  if (level) across[0] = 1, across[1] = 0, across[2] = 0;
  const int count = face.getVertexCount();
  double u[4], v[4], uLow = 1e30, uHigh = -1e30, vLow = 1e30, vHigh = -1e30;
  for (int i = 0; i < count; ++i) {
    const Vertex3D& p = *bench.object.getVertex(face.corner(i).index);
    u[i] = p.x() * across[0] + p.z() * across[2];
    v[i] = level ? p.z() : p.y();
    uLow = std::min(uLow, u[i]), uHigh = std::max(uHigh, u[i]);
    vLow = std::min(vLow, v[i]), vHigh = std::max(vHigh, v[i]);
  }
  int tx[4] = {}, ty[4] = {};
  for (int i = 0; i < count; ++i) {
    tx[i] = int(std::lround((u[i] - uLow) / (uHigh - uLow) * tex.width * repeat));
    ty[i] = int(std::lround((v[i] - vLow) / (vHigh - vLow) * tex.height));
  }
  // Front faces run counter-clockwise on the screen; so must their texels (rows run down),
  // or the picture shows mirrored.
  double turn = double(tx[1] - tx[0]) * (ty[2] - ty[1]) - double(tx[2] - tx[1]) * (ty[1] - ty[0]);
  if (turn > 0) {
    for (int i = 0; i < count; ++i) tx[i] = int(std::lround(tex.width * repeat)) - tx[i];
  }
  face.setTexture(textureIndex);
  Face3D::vtx corner;
  for (int i = 0; i < count; ++i) {
    face.getVertex(i, &corner);
    corner.tx = tx[i];
    corner.ty = ty[i];
    face.setVertex(i, &corner);
  }
  bench.object.repFace(&face, faceIndex);
}

void paint(Workbench& bench, int faceIndex, const Color& color) {
  bench.modelling.unselectAll();
  Face3D face = *bench.object.getFace(faceIndex);
  face.setColor(color);
  Face3D::vtx corner;
  for (int i = 0; i < face.getVertexCount(); ++i) {
    face.getVertex(i, &corner);
    corner.color = color;
    face.setVertex(i, &corner);
  }
  bench.object.repFace(&face, faceIndex);
}

// A box on the ground (y = 0, y points down): the floor square in the top view, its four
// edges extruded up, the lid on the raised edges. Faces: floor, four walls, lid.
void box(Workbench& bench, float width, float height, float depth) {
  const float x = width / 2, z = depth / 2;
  int a = bench.vertexAt(-x, 0, -z), b = bench.vertexAt(x, 0, -z);
  int c = bench.vertexAt(x, 0, z), d = bench.vertexAt(-x, 0, z);
  bench.face({a, b, c, d});
  int top[4];
  const int floor[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) {
    auto raised = bench.extrudeUp(floor[i], floor[(i + 1) % 4], height);
    top[i] = raised.first;
  }
  bench.face({top[0], top[1], top[2], top[3]});
}

Object3D crate() {
  Workbench bench;
  box(bench, 80, 80, 80);
  const double inside[3] = {0, -40, 0};
  faceOutwards(bench, 0, 5, inside);
  for (int i = 0; i < 6; ++i) {
    paint(bench, i, Color(200, 160, 110));
    texture(bench, i, 0, PLANKS);
  }
  return bench.finished();
}

// A twelve-sided barrel: a circle in the top view, its edges extruded up, the rim scaled in
// a little, lids of triangles round a centre vertex, the top one Gouraud shaded.
Object3D barrel() {
  Workbench bench;
  const int sides = 12;
  bench.cursor.setPosition(0, 0, 0);
  bench.modelling.insertCircle(sides, TOP, 200);  // radius 50
  std::vector<int> bottom(bench.vertices.items().begin(), bench.vertices.items().end());
  for (int i = 0; i < sides; ++i) bench.extrudeUp(bottom[i], bottom[(i + 1) % sides], 110);
  // Narrow the rim: every raised vertex scaled about the top's centre, as the scale key does.
  bench.modelling.unselectAll();
  for (int i = 0; i < bench.object.getVertexCount(); ++i) {
    if (bench.object.getVertex(i)->y() < -1) bench.vertices.add(i);
  }
  bench.modelling.scaleSelectedVertices(TOP, 0.85f, Vertex3D(0, -110, 0));
  const int firstSide = 0, lastSide = sides - 1;
  const int low = bench.vertexAt(0, 0, 0), high = bench.vertexAt(0, -110, 0);
  int firstLid = -1;
  for (int i = 0; i < sides; ++i) {
    int f = bench.face({low, bottom[(i + 1) % sides], bottom[i]});
    if (firstLid < 0) firstLid = f;
    const Face3D& side = *bench.object.getFace(i);  // a, a', b', b
    bench.face({high, side.corner(1).index, side.corner(2).index});
  }
  const double inside[3] = {0, -55, 0};
  faceOutwards(bench, 0, bench.object.getFaceCount() - 1, inside);
  for (int i = firstSide; i <= lastSide; ++i) {
    paint(bench, i, Color(150, 100, 60));
    texture(bench, i, 1, STAVES);
  }
  for (int i = firstLid; i < bench.object.getFaceCount(); ++i) {
    const bool lid = i % 2 == 1;  // top and bottom alternate
    paint(bench, i, lid ? Color(170, 120, 70) : Color(90, 60, 35));
    if (!lid) continue;
    Face3D face = *bench.object.getFace(i);
    face.setGouraud(true);
    Face3D::vtx corner;
    for (int k = 0; k < 3; ++k) {
      face.getVertex(k, &corner);
      corner.color = corner.index == high ? Color(230, 190, 130) : Color(120, 80, 45);
      face.setVertex(k, &corner);
    }
    bench.object.repFace(&face, i);
  }
  return bench.finished();
}

// A hut: stone walls (a box without a lid) and a pitched roof whose ridge is the lid's two
// short edges pulled up and together.
Object3D hut() {
  Workbench bench;
  box(bench, 120, 70, 90);
  const double inside[3] = {0, -35, 0};
  faceOutwards(bench, 0, 5, inside);
  for (int i = 1; i <= 4; ++i) {
    paint(bench, i, Color(180, 180, 170));
    texture(bench, i, 2, STONES, 2);
  }
  paint(bench, 0, Color(90, 80, 70));
  bench.modelling.unselectAll();
  bench.faces.add(5);
  bench.modelling.delFace();  // the lid gives way to the roof

  // Eaves a little outside the walls, then the ridge above the middle.
  const float eaveX = 70, eaveZ = 55, eaveY = -70, ridgeY = -125;
  int e0 = bench.vertexAt(-eaveX, eaveY, -eaveZ), e1 = bench.vertexAt(eaveX, eaveY, -eaveZ);
  int e2 = bench.vertexAt(eaveX, eaveY, eaveZ), e3 = bench.vertexAt(-eaveX, eaveY, eaveZ);
  int r0 = bench.vertexAt(-eaveX, ridgeY, 0), r1 = bench.vertexAt(eaveX, ridgeY, 0);
  const int firstRoof = bench.object.getFaceCount();
  bench.face({e0, e1, r1, r0});
  bench.face({e3, r0, r1, e2});
  const int firstGable = bench.face({e0, r0, e3});
  bench.face({e1, e2, r1});
  const double underRoof[3] = {0, -90, 0};
  faceOutwards(bench, firstRoof, bench.object.getFaceCount() - 1, underRoof);
  paint(bench, firstRoof, Color(160, 60, 40));
  paint(bench, firstRoof + 1, Color(160, 60, 40));
  texture(bench, firstRoof, 3, ROOF, 2);
  texture(bench, firstRoof + 1, 3, ROOF, 2);
  for (int i = firstGable; i < bench.object.getFaceCount(); ++i) {
    paint(bench, i, Color(120, 90, 60));
    texture(bench, i, 0, PLANKS);
  }
  return bench.finished();
}

// ---- Textures, drawn here so they are reproducible ----

int shade(int r, int g, int b, int amount) {
  auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
  return makecol(clamp(r + amount), clamp(g + amount), clamp(b + amount));
}

// Deterministic grain: the same picture on every run.
int grain(int x, int y) {
  unsigned mixed = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
  return static_cast<int>(mixed % 17) - 8;
}

BITMAP* drawPlanks() {
  BITMAP* b = create_bitmap(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      int plank = y / 16;
      putpixel(b, x, y, shade(170, 120, 70, grain(x / 6, y) + plank * 6 - 10));
    }
  }
  for (int y = 15; y < 64; y += 16) hline(b, 0, y, 63, makecol(90, 60, 30));
  rect(b, 0, 0, 63, 63, makecol(110, 75, 40));
  rect(b, 1, 1, 62, 62, makecol(110, 75, 40));
  line(b, 2, 2, 61, 61, makecol(120, 85, 45));
  line(b, 2, 3, 60, 61, makecol(120, 85, 45));
  for (int corner = 0; corner < 4; ++corner) {
    circlefill(b, corner % 2 ? 58 : 5, corner / 2 ? 58 : 5, 1, makecol(60, 60, 60));
  }
  return b;
}

BITMAP* drawStaves() {
  BITMAP* b = create_bitmap(32, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 32; ++x)
      putpixel(b, x, y, shade(150, 95, 55, grain(x, y / 8) - (x % 8 == 0) * 40));
  }
  for (int hoop : {8, 52}) rectfill(b, 0, hoop, 31, hoop + 4, makecol(80, 80, 90));
  return b;
}

BITMAP* drawStones() {
  BITMAP* b = create_bitmap(64, 64);
  clear_to_color(b, makecol(110, 105, 95));
  for (int row = 0; row < 4; ++row) {
    int offset = row % 2 ? 16 : 0;
    for (int column = -1; column < 2; ++column) {
      int x = column * 32 + offset, y = row * 16;
      int tone = grain(column + 3, row) * 3;
      rectfill(b, x + 1, y + 1, x + 30, y + 14, shade(175, 170, 155, tone));
      hline(b, x + 1, y + 1, x + 30, shade(200, 195, 180, tone));
    }
  }
  return b;
}

BITMAP* drawRoof() {
  BITMAP* b = create_bitmap(64, 32);
  clear_to_color(b, makecol(110, 40, 25));
  for (int row = 0; row < 4; ++row) {
    for (int x = (row % 2) * 4; x < 64; x += 8) {
      rectfill(b, x + 1, row * 8, x + 6, row * 8 + 6, shade(180, 70, 45, grain(x, row) * 2));
    }
  }
  return b;
}

bool writeText(const std::string& path, const std::string& text) {
  return platform::writeFileAtomically(path, [&text](std::ostream& out) {
    out << text;
    return true;
  });
}

bool writePng(const std::string& path, BITMAP* bitmap) {
  std::string bytes;
  bool written = encodePng(bitmap, bytes) && writeText(path, bytes);
  destroy_bitmap(bitmap);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makeexamples OUTPUT_DIRECTORY\n");
    return 2;
  }
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  const std::string directory = std::string(argv[1]) + "/";

  bool written = writePng(directory + PLANKS.name, drawPlanks()) &&
                 writePng(directory + STAVES.name, drawStaves()) &&
                 writePng(directory + STONES.name, drawStones()) &&
                 writePng(directory + ROOF.name, drawRoof());

  // The texture set file lists bare names, found beside it in the project's directory.
  std::ostringstream set;
  set << "OBJECT_EDITOR_TEXTURE_SET_v1.0" << LINE_END << "Texturecount: " << std::size(TEXTURES)
      << LINE_END << LINE_END;
  for (const Texture& texture : TEXTURES) set << texture.name << LINE_END;
  written = written && writeText(directory + "textures.txs", set.str());

  EdProject project;
  project.setName("village");
  project.setFile("village.PRO");
  project.setTextureset("textures.txs");
  const struct {
    const char* name;
    Object3D (*make)();
  } objects[] = {{"crate", crate}, {"barrel", barrel}, {"hut", hut}};
  for (const auto& entry : objects) {
    const std::string file = std::string(entry.name) + ".POB";
    written = written && entry.make().save(directory + file) == 0;
    EdProject::ObjectData data{file, entry.name};
    project.addObject(&data);
  }
  std::ostringstream projectFile;
  project.save(projectFile);
  written = written && writeText(directory + "village.PRO", projectFile.str());
  if (!written) {
    std::fprintf(stderr, "makeexamples: could not write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
END_OF_MAIN()
