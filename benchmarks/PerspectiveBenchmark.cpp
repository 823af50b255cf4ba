// B2: one perspective frame (vertex data, background, axes, faces, vertex marks) of a UV
// sphere at 10k and 100k faces, beside the bare loop of the same Allegro calls on data placed,
// clipped and projected beforehand (tests/editor/ReferenceDrawing.h), its marks written
// directly.
//
// Arguments: faces; buffer width (384 for the normal layout's 384 x 384, 1024 for the
// full-screen 1024 x 768); face mode (0 flat, 1 Gouraud, 2 textured); the sphere's share of
// the view in percent (10 or 35), or 0 for the camera inside a sphere of double-sided faces.
// same_pixels is 1 when the frame and its reference drew the same picture.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "app/Consts.h"
#include "benchmarks/BenchSupport.h"
#include "editor/PerspectWindow.h"
#include "model/IndexList.h"
#include "tests/editor/ReferenceDrawing.h"

namespace {

BITMAP* checkerTexture() {
  BITMAP* texture = create_bitmap(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      putpixel(texture, x, y, ((x / 8 + y / 8) & 1) ? makecol(255, 255, 255) : makecol(200, 0, 0));
    }
  }
  return texture;
}

bool samePixels(BITMAP* a, BITMAP* b) {
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    }
  }
  return true;
}

// The share of the buffer the faces cover: pixels the z-buffer holds a depth for.
double coverage(ZBUFFER* zbuffer) {
  long covered = 0;
  for (int y = 0; y < zbuffer->h; ++y) {
    const float* row = reinterpret_cast<const float*>(zbuffer->line[y]);
    for (int x = 0; x < zbuffer->w; ++x) covered += row[x] != 0;
  }
  return double(covered) / (zbuffer->w * zbuffer->h);
}

void B2_PerspectiveFrame(benchmark::State& state) {
  const int faces = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = width == 384 ? 384 : 768;
  const auto mode = static_cast<bench::FaceMode>(state.range(2));
  const int share = static_cast<int>(state.range(3));
  // Seen from 1000 units through the camera's field of view, a sphere of radius 200 covers
  // about a tenth of a square view and one of 375 about a third (coverage_% tells).
  const float radius = share == 10 ? 200 : 375;
  const bool inside = share == 0;
  Object3D object = bench::sphereOfFaces(faces, radius, mode, inside);

  BITMAP* buffer = create_bitmap(width, height);
  BITMAP* referenceBuffer = create_bitmap(width, height);
  ZBUFFER* referenceZ = create_zbuffer(referenceBuffer);
  BITMAP* texture = checkerTexture();
  IndexList none;

  PerspectWindow view;
  view.setBuffer(buffer);
  view.setObject(&object);
  reference::BarePerspective::Settings settings;
  settings.distance = inside ? 50 : 1000;
  view.setRotation(settings.rotationX, settings.rotationY, 0);
  view.setDistance(settings.distance);
  reference::BarePerspective bare;
  bare.build(object, settings, width, height, texture, none, none, none, none);
  // The reference's axes, drawn by a second view of the same camera on the reference buffer.
  PerspectWindow axes;
  axes.setBuffer(referenceBuffer);
  axes.setRotation(settings.rotationX, settings.rotationY, 0);
  axes.setDistance(settings.distance);

  const int background = Consts::COL_EDITOR_BG.allC();
  auto frame = [&] {
    view.clearTextureTable();
    view.appendTextureTable(texture);
    view.redraw(none, none);
  };
  auto reference = [&] {
    clear_to_color(referenceBuffer, background);
    axes.drawAxis();
    bare.draw(referenceBuffer, referenceZ, reference::DIRECT);
  };
  bench::sideBySide(state, frame, reference);
  frame();
  reference();
  state.counters["same_pixels"] = samePixels(buffer, referenceBuffer);
  state.counters["coverage_%"] = 100 * coverage(referenceZ);
  state.counters["polygons"] = double(bare.polygonCount());
  view.cleanup();
  axes.cleanup();
  destroy_bitmap(texture);
  destroy_zbuffer(referenceZ);
  destroy_bitmap(referenceBuffer);
  destroy_bitmap(buffer);
}

}  // namespace

BENCHMARK(B2_PerspectiveFrame)
    ->ArgNames({"faces", "width", "mode", "share"})
    ->ArgsProduct({{10000, 100000}, {384, 1024}, {0, 1, 2}, {10, 35, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
