// Reading and writing object files of growing size (in memory, so the disk does not count):
// the time per vertex should stay flat from 10,000 to 100,000 vertices.
#include <benchmark/benchmark.h>

#include <sstream>

#include "model/Object3D.h"

namespace {

// A strip of quads: n vertices, n - 3 faces.
Object3D strip(int n) {
  Object3D object;
  for (int i = 0; i < n; ++i) {
    Vertex3D vertex(i * 0.5f, i * 0.25f, -i * 1.5f);
    object.addVertex(&vertex);
  }
  for (int i = 0; i + 3 < n; ++i) object.addFace(i, i + 1, i + 2, i + 3);
  return object;
}

void BM_ObjectFileWrite(benchmark::State& state) {
  Object3D object = strip(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream out;
    object.save(out);
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ObjectFileRead(benchmark::State& state) {
  std::ostringstream out;
  strip(static_cast<int>(state.range(0))).save(out);
  const std::string text = out.str();
  for (auto _ : state) {
    std::istringstream in(text);
    Object3D object;
    benchmark::DoNotOptimize(object.load(in));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ObjectFileWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectFileRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
