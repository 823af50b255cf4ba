// B4: the selection commands over a grid of 100k faces (100,651 vertices) with half of its
// vertices selected, each beside the same work on plain per-vertex and per-face flag arrays:
//
//   B4_BoxSelect:  a box over the whole top view toggles every vertex, then the faces whose
//                  corners are all selected join the face selection.
//   B4_HideUnhide: hide everything but the selection, then show everything again.
//   B4_DeleteFaces: delete every tenth face (the object and selection restored untimed).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/EdUtils.h"
#include "benchmarks/BenchSupport.h"
#include "editor/EditWindow.h"
#include "editor/Modelling.h"
#include "model/Cursor3D.h"
#include "model/IndexList.h"

namespace {

const int FACES = 100000;

// Each benchmark builds its own Scene, so every one starts from the same grid with the
// even-numbered vertices selected: of 100,651 vertices, indices 0, 2, ..., 100650, which is 50,326
// of them. The selection is held twice, once as the editor's IndexList and once in flags, so the
// editor's commands and the plain loops start from the same state.
struct Scene {
  Scene() : object(bench::gridOfFaces(FACES)) {
    for (int i = 0; i < object.getVertexCount(); i += 2) selectedVertices.add(i);
    flags.assign(object.getVertexCount(), 0);
    for (int i = 0; i < object.getVertexCount(); i += 2) flags[i] = 1;
    faceFlags.assign(object.getFaceCount(), 0);
  }
  Object3D object;
  Cursor3D cursor;
  IndexList selectedVertices, selectedFaces;
  // Members are initialised in declaration order, so modelling is built only after the object,
  // cursor and both lists it is given; moving it above them would hand it members not yet built.
  Modelling modelling{object, cursor, selectedVertices, selectedFaces};
  // One char per vertex and per face, 1 for selected. faceFlags starts all zero and only the
  // box-select reference ever sets it.
  std::vector<char> flags, faceFlags;
};

void B4_BoxSelect(benchmark::State& state) {
  Scene scene;
  BITMAP* bitmap = create_bitmap(384, 384);
  EditWindow view;
  view.setBitmap(bitmap);
  view.setObject(&scene.object);
  view.setZoom(1200);
  view.fetchVertexData();
  // The hidden lists are global in EdUtils and outlive each benchmark, so they are emptied here;
  // otherwise hidden vertices and faces left by another benchmark could change the result.
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();
  const Object3D& object = scene.object;
  // The box covers the whole 384 x 384 bitmap. Each run toggles the selection, so successive runs
  // flip the same vertices back and forth.
  bench::sideBySide(
      state, [&] { scene.modelling.selectVerticesFromBox(view, 0, 0, 383, 383, 0); },
      [&] {
        for (int i = 0; i < object.getVertexCount(); ++i) {
          const Vertex3D* v = object.getVertex(i);
          // The reference places vertices with the view's own getScreenX and getScreenY, using x
          // and z as the top view does, so both sides test the same pixels.
          int x = view.getScreenX(v->x()), y = view.getScreenY(v->z());
          if (x >= 0 && x <= 383 && y >= 0 && y <= 383) scene.flags[i] ^= 1;
        }
        for (int f = 0; f < object.getFaceCount(); ++f) {
          const Face3D* face = object.getFace(f);
          bool all = true;
          // The test stops at the first corner that is not selected; a face is flagged only when
          // every one of its corners is.
          for (int j = 0; j < face->getVertexCount() && all; ++j) {
            all = scene.flags[face->corner(j).index];
          }
          if (all) scene.faceFlags[f] = 1;
        }
      });
  state.counters["vertices"] = object.getVertexCount();
  destroy_bitmap(bitmap);
}

void B4_HideUnhide(benchmark::State& state) {
  Scene scene;
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();
  std::vector<char> hiddenVertices(scene.flags.size()), hiddenFaces(scene.faceFlags.size());
  std::string message;
  bench::sideBySide(
      state,
      [&] {
        // The same command is run twice so that each timed run ends with everything shown again
        // and the next run starts from the same state.
        scene.modelling.hideFacesAndVertices(message);
        scene.modelling.hideFacesAndVertices(message);
      },
      [&] {
        // faceFlags stays all zero here, so the reference marks every face hidden and only the
        // unselected vertices.
        for (std::size_t f = 0; f < hiddenFaces.size(); ++f) hiddenFaces[f] = !scene.faceFlags[f];
        for (std::size_t i = 0; i < hiddenVertices.size(); ++i) hiddenVertices[i] = !scene.flags[i];
        // DoNotOptimize keeps the compiler from dropping writes that nothing else reads.
        benchmark::DoNotOptimize(hiddenFaces.data());
        std::fill(hiddenFaces.begin(), hiddenFaces.end(), 0);
        std::fill(hiddenVertices.begin(), hiddenVertices.end(), 0);
        benchmark::DoNotOptimize(hiddenVertices.data());
      });
}

void B4_DeleteFaces(benchmark::State& state) {
  Scene scene;
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();
  const Object3D original = scene.object;
  std::vector<Face3D> plainFaces;
  std::vector<double> oursMs, referenceMs;
  for (auto _ : state) {
    // Restoring the object, reselecting every tenth face (0, 10, 20, ...) and refilling plainFaces
    // all run with the timer paused, so only the deletions themselves are measured.
    state.PauseTiming();
    scene.object = original;
    scene.selectedFaces.clear();
    for (int f = 0; f < original.getFaceCount(); f += 10) scene.selectedFaces.add(f);
    plainFaces.clear();
    for (int f = 0; f < original.getFaceCount(); ++f) plainFaces.push_back(*original.getFace(f));
    state.ResumeTiming();

    bench::Clock::time_point start = bench::Clock::now();
    scene.modelling.delFace();
    double ours = bench::millisecondsSince(start);

    start = bench::Clock::now();
    std::size_t index = 0;
    // remove_if tests each element once, front to back, so the counter matches the face's position
    // and drops faces 0, 10, 20, ...: 100,000 faces become 90,000.
    plainFaces.erase(std::remove_if(plainFaces.begin(), plainFaces.end(),
                                    [&index](const Face3D&) { return index++ % 10 == 0; }),
                     plainFaces.end());
    double reference = bench::millisecondsSince(start);
    oursMs.push_back(ours);
    referenceMs.push_back(reference);
    // Only the editor's time is handed to the benchmark's manual timer; the reference's time is
    // kept separately and reported as medians below.
    state.SetIterationTime(ours / 1000);
  }
  double ours = bench::median(oursMs), reference = bench::median(referenceMs);
  state.counters["ms"] = ours;
  state.counters["ref_ms"] = reference;
  // Above 1 means delFace is slower than the plain erase.
  state.counters["ratio"] = ours / reference;
  state.counters["faces_left"] = scene.object.getFaceCount();
}

}  // namespace

BENCHMARK(B4_BoxSelect)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(B4_HideUnhide)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(B4_DeleteFaces)->UseManualTime()->Unit(benchmark::kMillisecond);
