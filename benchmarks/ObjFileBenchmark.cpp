// Writing and reading OBJ of growing size, in memory: the time per vertex should stay flat
// from 10,000 to 100,000 vertices, with every face coloured and half of them textured.
#include <benchmark/benchmark.h>

#include <sstream>

#include "interchange/ObjFile.h"
#include "model/Object3D.h"

namespace {

// A strip of quads: n vertices, n - 3 faces in 64 colours, every other one textured.
Object3D texturedStrip(int n) {
  Object3D object;
  for (int i = 0; i < n; ++i) {
    Vertex3D vertex(i * 0.5f, i * 0.25f, -i * 1.5f);
    object.addVertex(&vertex);
  }
  for (int i = 0; i + 3 < n; ++i) {
    Face3D* face = object.addFace(i, i + 1, i + 2, i + 3);
    face->setColor(Color(i % 64 * 4, 0, 0));
    if (i % 2) continue;
    face->setTexture(0);
    Face3D::vtx corner;
    for (int j = 0; j < 4; ++j) {
      Face3D::buildVtx(&corner, i + j, (i + j) % 64, j * 16);
      face->setVertex(j, &corner);
    }
  }
  return object;
}

const std::vector<ObjFile::Texture> TEXTURES = {{"bricks.bmp", 64, 64}};

void write(const Object3D& object, std::string& obj, std::string& mtl) {
  std::ostringstream objOut, mtlOut;
  ObjFile::write(object, TEXTURES, "strip.mtl", objOut, mtlOut);
  obj = objOut.str();
  mtl = mtlOut.str();
}

void BM_ObjWrite(benchmark::State& state) {
  Object3D object = texturedStrip(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string obj, mtl;
    write(object, obj, mtl);
    benchmark::DoNotOptimize(obj.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ObjRead(benchmark::State& state) {
  std::string obj, mtl;
  write(texturedStrip(static_cast<int>(state.range(0))), obj, mtl);
  auto open = [&mtl](const std::string&) -> std::unique_ptr<std::istream> {
    return std::make_unique<std::istringstream>(mtl);
  };
  auto resolve = [](const std::string&, ObjFile::TextureRef& ref, std::string&) {
    ref = {0, 64, 64};
    return true;
  };
  for (auto _ : state) {
    std::istringstream in(obj);
    Object3D object;
    std::string error;
    benchmark::DoNotOptimize(ObjFile::read(in, open, resolve, object, error));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ObjWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
