// One perspective frame of a 20,000-face sphere in the normal 384 x 384 layout: vertex data,
// background, axes, faces (a third each flat, Gouraud and textured), outlines and vertices.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cmath>

#include "editor/PerspectWindow.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

namespace {

const int RINGS = 100;
const int SEGMENTS = 200;

// Rings of quads around the y axis, each corner its own vertex row by row, wound so the
// outside faces the camera.
void buildSphere(Object3D* object, float radius) {
  const float pi = 3.14159265f;
  for (int ring = 0; ring <= RINGS; ++ring) {
    float polar = pi * ring / RINGS;
    for (int segment = 0; segment < SEGMENTS; ++segment) {
      float azimuth = 2 * pi * segment / SEGMENTS;
      Vertex3D vertex(radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                      radius * std::sin(polar) * std::sin(azimuth));
      object->addVertex(&vertex);
    }
  }
  for (int ring = 0; ring < RINGS; ++ring) {
    for (int segment = 0; segment < SEGMENTS; ++segment) {
      int next = (segment + 1) % SEGMENTS;
      int a = ring * SEGMENTS + segment, b = ring * SEGMENTS + next;
      int c = (ring + 1) * SEGMENTS + next, d = (ring + 1) * SEGMENTS + segment;
      Face3D* face = object->addFace(a, d, c, b);
      int kind = (ring + segment) % 3;
      face->setColor(Color(80 + ring, 120, 200 - ring));
      for (int i = 0; i < 4; ++i) {
        Face3D::vtx corner;
        face->getVertex(i, &corner);
        corner.tx = (i == 1 || i == 2) ? 32 : 0;
        corner.ty = (i >= 2) ? 32 : 0;
        corner.color = Color(60 * i, 255 - 60 * i, 128);
        face->setVertex(i, &corner);
      }
      if (kind == 1) face->setGouraud(true);
      if (kind == 2) face->setTexture(0);
    }
  }
}

void BM_PerspectiveFrame(benchmark::State& state) {
  BITMAP* buffer = create_bitmap(384, 384);
  BITMAP* texture = create_bitmap(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      putpixel(texture, x, y, ((x / 8 + y / 8) & 1) ? makecol(255, 255, 255) : makecol(200, 0, 0));
    }
  }
  Object3D object;
  buildSphere(&object, 400);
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
