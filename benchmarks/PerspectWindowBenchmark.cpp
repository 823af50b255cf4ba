// One perspective frame of a 20,000-face sphere in the normal 384 x 384 layout: vertex data,
// background, axes, faces (a third each flat, Gouraud and textured), outlines and vertices.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "benchmarks/BenchSupport.h"
#include "editor/PerspectWindow.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

namespace {

const int RINGS = 100;
const int SEGMENTS = 200;

// The shared sphere with a third of its faces each flat, Gouraud and textured.
Object3D mixedSphere(float radius) {
  Object3D object = bench::sphere(RINGS, SEGMENTS, radius, bench::FLAT, false);
  for (int f = 0; f < object.getFaceCount(); ++f) {
    int kind = (f / SEGMENTS + f % SEGMENTS) % 3;
    Face3D* face = object.getFace(f);
    face->setGouraud(kind == 1);
    face->setTexture(kind == 2 ? 0 : -1);
  }
  return object;
}

void BM_PerspectiveFrame(benchmark::State& state) {
  BITMAP* buffer = create_bitmap(384, 384);
  BITMAP* texture = create_bitmap(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      putpixel(texture, x, y, ((x / 8 + y / 8) & 1) ? makecol(255, 255, 255) : makecol(200, 0, 0));
    }
  }
  Object3D object = mixedSphere(400);
  IndexList selectedVertices, selectedFaces;
  for (int i = 0; i < 100; ++i) {
    selectedVertices.add(i * 37);
    selectedFaces.add(i * 53);
  }
  PerspectWindow view;
  view.setBuffer(buffer);
  view.setObject(&object);
  view.setRotation(-20, 15, 0);
  for (auto _ : state) {
    view.clearTextureTable();
    view.appendTextureTable(texture);
    view.redraw(selectedVertices, selectedFaces);
    benchmark::DoNotOptimize(buffer->line[192][192]);
  }
  const PerspectWindow::RenderStats& stats = view.getRenderStats();
  state.counters["faces"] = object.getFaceCount();
  state.counters["drawn"] = stats.triangles + stats.quads + stats.polygons;
  state.counters["culled"] = stats.culled;
  state.counters["frames/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
  view.cleanup();
  destroy_bitmap(texture);
  destroy_bitmap(buffer);
}
BENCHMARK(BM_PerspectiveFrame)->Unit(benchmark::kMillisecond);

}  // namespace
