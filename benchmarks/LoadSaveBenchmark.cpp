// Loading and saving object files of 10k, 100k and 1M faces in /dev/shm, each beside its
// reference in the same iterations, and the memory a load holds and peaks at.
//
//   B1_Load:  Object3D::load of the grid's object file, beside tinyobjloader's LoadObj of the
//             same mesh written as OBJ (quads kept, as ours keeps them).
//   B1_Save:  Object3D::save, beside a bare loop formatting the same numbers with
//             std::to_chars into one buffer and writing it with fwrite (same bytes).
//   B6_Memory: bytes held per vertex and per face after a load, the peak during it and the
//             allocations it made; the same for tinyobjloader.
#include <benchmark/benchmark.h>
#include <tiny_obj_loader.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "benchmarks/BenchSupport.h"
#include "model/Object3D.h"

namespace {

// ---- The reference writer: the object file's bytes straight from std::to_chars ----

// Characters go through a moving pointer into a buffer of ample size made beforehand: the
// least work that gives the bytes.
class BareWriter {
 public:
  explicit BareWriter(char* buffer) : begin(buffer), end(buffer) {}
  template <std::size_t N>
  void text(const char (&s)[N]) {
    std::memcpy(end, s, N - 1);
    end += N - 1;
  }
  void number(int value) { end = std::to_chars(end, end + 16, value).ptr; }
  void number(float value) {
    end =
        std::to_chars(end, end + 32, static_cast<double>(value), std::chars_format::general, 6).ptr;
  }
  std::size_t size() const { return end - begin; }

 private:
  char* begin;
  char* end;
};

// A buffer with room for the object's file, its pages touched once.
std::vector<char> roomFor(const Object3D& object) {
  return std::vector<char>(64 * object.getVertexCount() + 1024 * object.getFaceCount() + 256);
}

// Returns the file's size; the bytes are at the start of `room`.
std::size_t bareObjectFile(const Object3D& object, std::vector<char>& room) {
  BareWriter out(room.data());
  out.text("OBJECT3D_v1.0.1\r\nVertices: ");
  out.number(object.getVertexCount());
  out.text(" Faces: ");
  out.number(object.getFaceCount());
  out.text("\r\n\r\n--VERTEX_SECTION--\r\n\r\n");
  for (int i = 0; i < object.getVertexCount(); ++i) {
    const Vertex3D* v = object.getVertex(i);
    out.text("VTX( x: ");
    out.number(v->x());
    out.text(" y: ");
    out.number(v->y());
    out.text(" z: ");
    out.number(v->z());
    out.text(" )\r\n");
  }
  out.text("\r\n--FACE_SECTION--\r\n\r\n");
  for (int f = 0; f < object.getFaceCount(); ++f) {
    const Face3D* face = object.getFace(f);
    out.text("Face(\r\n      Vcount: ");
    out.number(face->getVertexCount());
    out.text(" Tex: ");
    out.number(face->getTexture());
    out.text(" R: ");
    out.number(face->getColor().r());
    out.text(" G: ");
    out.number(face->getColor().g());
    out.text(" B: ");
    out.number(face->getColor().b());
    out.text("\r\n      DSided: ");
    out.number(face->isDoubleSided() ? 1 : 0);
    out.text(" GRD: ");
    out.number(face->isGourauded() ? 1 : 0);
    out.text("\r\n       unused: 0 unused: 0\r\n      unused: 0 unused: 0 unused: 0\r\n");
    for (int j = 0; j < face->getVertexCount(); ++j) {
      const Face3D::vtx& corner = face->corner(j);
      out.text("      VTX(\r\n            Ind: ");
      out.number(corner.index);
      out.text(" TX: ");
      out.number(corner.tx);
      out.text(" TY: ");
      out.number(corner.ty);
      out.text("\r\n            R: ");
      out.number(corner.color.r());
      out.text(" G: ");
      out.number(corner.color.g());
      out.text(" B: ");
      out.number(corner.color.b());
      out.text("  )\r\n");
    }
    out.text(")\r\n");
  }
  return out.size();
}

std::string bareObjectFile(const Object3D& object) {
  std::vector<char> room = roomFor(object);
  return std::string(room.data(), bareObjectFile(object, room));
}

bool writeBytes(const std::string& path, const char* bytes, std::size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
  return writeBytes(path, bytes.data(), bytes.size());
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The same mesh as OBJ: positions with the same six digits, quads with 1-based indices.
std::string objText(const Object3D& object) {
  std::vector<char> room = roomFor(object);
  BareWriter out(room.data());
  for (int i = 0; i < object.getVertexCount(); ++i) {
    const Vertex3D* v = object.getVertex(i);
    out.text("v ");
    out.number(v->x());
    out.text(" ");
    out.number(v->y());
    out.text(" ");
    out.number(v->z());
    out.text("\n");
  }
  for (int f = 0; f < object.getFaceCount(); ++f) {
    const Face3D* face = object.getFace(f);
    out.text("f");
    for (int j = 0; j < face->getVertexCount(); ++j) {
      out.text(" ");
      out.number(face->corner(j).index + 1);
    }
    out.text("\n");
  }
  return std::string(room.data(), out.size());
}

// The grid of `faces` faces, written once per run as an object file and as OBJ; the files go
// when the run ends, so a run leaves no memory taken in /dev/shm.
struct MeshFiles {
  MeshFiles() = default;
  MeshFiles(const MeshFiles&) = delete;
  MeshFiles& operator=(const MeshFiles&) = delete;
  ~MeshFiles() {
    if (!objectPath.empty()) std::remove(objectPath.c_str());
    if (!objPath.empty()) std::remove(objPath.c_str());
  }
  Object3D object;
  std::string objectPath, objPath;
  std::size_t objectBytes = 0, objBytes = 0;
};

const MeshFiles& meshFiles(int faces) {
  static std::map<int, MeshFiles> made;
  auto found = made.find(faces);
  if (found != made.end()) return found->second;
  MeshFiles& files = made[faces];
  files.object = bench::gridOfFaces(faces);
  files.objectPath = bench::scratchPath("grid-" + std::to_string(faces) + ".POB");
  files.objPath = bench::scratchPath("grid-" + std::to_string(faces) + ".obj");
  std::string text = bareObjectFile(files.object), obj = objText(files.object);
  writeBytes(files.objectPath, text);
  writeBytes(files.objPath, obj);
  files.objectBytes = text.size();
  files.objBytes = obj.size();
  return files;
}

bool loadWithTinyObj(const std::string& path, tinyobj::attrib_t& attrib,
                     std::vector<tinyobj::shape_t>& shapes) {
  std::vector<tinyobj::material_t> materials;
  std::string warn, err;
  return tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str(), nullptr, false);
}

void B1_Load(benchmark::State& state) {
  const MeshFiles& files = meshFiles(static_cast<int>(state.range(0)));
  int result = -1;
  bool referenceLoaded = false;
  bench::sideBySide(
      state,
      [&] {
        Object3D object;
        result = object.load(files.objectPath);
        benchmark::DoNotOptimize(object.getFaceCount());
      },
      [&] {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        referenceLoaded = loadWithTinyObj(files.objPath, attrib, shapes);
        benchmark::DoNotOptimize(attrib.vertices.size());
      });
  if (result != 0 || !referenceLoaded) state.SkipWithError("a load failed");
  double seconds = state.counters["ms"] / 1000;
  state.counters["MB/s"] = files.objectBytes / 1e6 / seconds;
  state.counters["Mvertices/s"] = files.object.getVertexCount() / 1e6 / seconds;
  state.counters["file_MB"] = files.objectBytes / 1e6;
  state.counters["obj_MB"] = files.objBytes / 1e6;
}

void B1_Save(benchmark::State& state) {
  const MeshFiles& files = meshFiles(static_cast<int>(state.range(0)));
  const std::string path = bench::scratchPath("saved.POB");
  const std::string referencePath = bench::scratchPath("saved-reference.POB");
  int result = -1;
  // The reference's buffer, as large as the file, is made before the clock starts: it shows
  // the cost of formatting and writing, not of holding the whole file.
  std::vector<char> room = roomFor(files.object);
  bench::sideBySide(
      state, [&] { result = files.object.save(path); },
      [&] { writeBytes(referencePath, room.data(), bareObjectFile(files.object, room)); });
  if (result != 0) state.SkipWithError("the save failed");
  state.counters["same_bytes"] = readBytes(path) == readBytes(referencePath);
  double seconds = state.counters["ms"] / 1000;
  state.counters["MB/s"] = files.objectBytes / 1e6 / seconds;
  state.counters["Mvertices/s"] = files.object.getVertexCount() / 1e6 / seconds;
  std::remove(path.c_str());
  std::remove(referencePath.c_str());
}

// ---- B6: memory ----

struct HeapUse {
  std::size_t held = 0, peak = 0, allocations = 0;
};

template <typename Load>
HeapUse measureLoad(Load load) {
  HeapUse use;
  std::size_t before = bench::heap::current(), allocationsBefore = bench::heap::allocations();
  bench::heap::resetPeak();
  load();
  use.peak = bench::heap::peak() - before;
  use.held = bench::heap::current() - before;
  use.allocations = bench::heap::allocations() - allocationsBefore;
  return use;
}

void B6_Memory(benchmark::State& state) {
  const MeshFiles& files = meshFiles(static_cast<int>(state.range(0)));
  const double vertices = files.object.getVertexCount(), faces = files.object.getFaceCount();
  // The vertices alone, to tell what a vertex holds from what a face holds.
  Object3D vertexOnly;
  for (int i = 0; i < files.object.getVertexCount(); ++i) {
    vertexOnly.addVertex(files.object.getVertex(i));
  }
  const std::string vertexPath = bench::scratchPath("vertices.POB");
  const std::string vertexObjPath = bench::scratchPath("vertices.obj");
  writeBytes(vertexPath, bareObjectFile(vertexOnly));
  writeBytes(vertexObjPath, objText(vertexOnly));

  HeapUse ours, oursVertices, theirs, theirsVertices;
  for (auto _ : state) {
    Object3D object, vertexObject;
    ours = measureLoad([&] { object.load(files.objectPath); });
    oursVertices = measureLoad([&] { vertexObject.load(vertexPath); });
    tinyobj::attrib_t attrib, vertexAttrib;
    std::vector<tinyobj::shape_t> shapes, vertexShapes;
    theirs = measureLoad([&] { loadWithTinyObj(files.objPath, attrib, shapes); });
    theirsVertices =
        measureLoad([&] { loadWithTinyObj(vertexObjPath, vertexAttrib, vertexShapes); });
  }
  state.counters["B/vertex"] = oursVertices.held / vertices;
  state.counters["B/face"] = (double(ours.held) - double(oursVertices.held)) / faces;
  state.counters["peak/held"] = double(ours.peak) / ours.held;
  state.counters["allocs"] = ours.allocations;
  state.counters["ref_B/vertex"] = theirsVertices.held / vertices;
  state.counters["ref_B/face"] = (double(theirs.held) - double(theirsVertices.held)) / faces;
  state.counters["ref_peak/held"] = double(theirs.peak) / theirs.held;
  state.counters["ref_allocs"] = theirs.allocations;
  std::remove(vertexPath.c_str());
  std::remove(vertexObjPath.c_str());
}

}  // namespace

BENCHMARK(B1_Load)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(B1_Load)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(B1_Save)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(B1_Save)->Arg(1000000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(B6_Memory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
