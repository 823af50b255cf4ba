// The price of the undo history and of the recovery copy on big objects. A step of a whole
// object (taken around any command) and a step of vertex positions (taken around a move,
// rotate or scale) are set side by side with a plain copy of the object, the least a whole
// step can cost. The recovery copy reports the longest single poll of a whole copy: that is
// what the user could feel between two frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/EdUtils.h"
#include "benchmarks/BenchSupport.h"
#include "editor/History.h"
#include "editor/RecoveryCopy.h"
#include "model/Cursor3D.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"

namespace {

// A strip of quads with `faces` faces (faces + 3 vertices).
Object3D strip(int faces) {
  Object3D object;
  for (int i = 0; i < faces + 3; ++i) {
    Vertex3D vertex(i * 0.5f, i * 0.25f, -i * 1.5f);
    object.addVertex(&vertex);
  }
  for (int i = 0; i < faces; ++i) object.addFace(i, i + 1, i + 2, i + 3);
  return object;
}

struct Session {
  explicit Session(int faces) : object(strip(faces)) {
    // Every vertex selected: a move of the whole object, the largest a transform gets.
    for (int i = 0; i < object.getVertexCount(); ++i) selectedVertices.add(i);
  }
  Object3D object;
  Cursor3D cursor;
  IndexList selectedVertices, selectedFaces;
  History history{object, cursor, selectedVertices, selectedFaces};

  // The change comes last in the object, so the comparison that finds it reads everything.
  void step(History::Extent extent) {
    history.begin("change", extent);
    if (extent == History::WHOLE_OBJECT) {
      Face3D* face = object.getFace(object.getFaceCount() - 1);
      face->setDoubleSided(!face->isDoubleSided());
    } else {
      object.getVertex(object.getVertexCount() - 1)->translate(1, 0, 0);
    }
    history.end();
  }
};

void BM_CopyObject(benchmark::State& state) {
  Object3D object = strip(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Object3D copy = object;
    benchmark::DoNotOptimize(copy.getFaceCount());
  }
}

void takeStep(benchmark::State& state, History::Extent extent) {
  Session session(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    session.step(extent);
    state.PauseTiming();
    session.history.clear();
    state.ResumeTiming();
  }
}

void undoAndRedo(benchmark::State& state, History::Extent extent) {
  Session session(static_cast<int>(state.range(0)));
  session.step(extent);
  for (auto _ : state) {
    session.history.undo();
    session.history.redo();
  }
  state.SetItemsProcessed(state.iterations() * 2);  // items per second: steps swapped
}

void BM_HistoryTakeWholeStep(benchmark::State& state) { takeStep(state, History::WHOLE_OBJECT); }
void BM_HistoryTakePositionsStep(benchmark::State& state) {
  takeStep(state, History::VERTEX_POSITIONS);
}
void BM_HistoryUndoRedoWholeStep(benchmark::State& state) {
  undoAndRedo(state, History::WHOLE_OBJECT);
}
void BM_HistoryUndoRedoPositionsStep(benchmark::State& state) {
  undoAndRedo(state, History::VERTEX_POSITIONS);
}

// The processor time this thread has used: a shared machine's waits for the core stay out.
double threadCpuMs() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// One whole recovery copy, polled as the editor's idle loop polls it, with the user resting
// (the file itself is written only then). longest_poll_ms is the longest poll, the file's
// write included; longest_busy_poll_ms leaves it out: the most a poll takes while the user
// moves the mouse or types. Both are processor time; the file's write may also wait for the
// disk, which is why it waits for the user to rest.
void BM_RecoveryCopyLongestPoll(benchmark::State& state) {
  Object3D object = strip(static_cast<int>(state.range(0)));
  char pattern[] = "/tmp/qmbench.XXXXXX";
  std::string directory = ::mkdtemp(pattern);
  RecoveryCopy copy(directory);
  copy.startSession();
  double longest = 0, longestBusy = 0;
  int polls = 0;
  uint64_t id = 1;
  for (auto _ : state) {
    ++id;
    copy.poll(0, object, id, true, RecoveryCopy::QUIET_MS);
    RecoveryCopy::Progress progress;
    do {
      double start = threadCpuMs();
      progress = copy.poll(RecoveryCopy::INTERVAL_MS, object, id, true, RecoveryCopy::QUIET_MS);
      double took = threadCpuMs() - start;
      longest = std::max(longest, took);
      if (progress == RecoveryCopy::WORKING) longestBusy = std::max(longestBusy, took);
      ++polls;
    } while (progress == RecoveryCopy::WORKING);
  }
  copy.discard();
  platform::removeDirectory(directory);
  state.counters["longest_poll_ms"] = longest;
  state.counters["longest_busy_poll_ms"] = longestBusy;
  state.counters["polls_per_copy"] = double(polls) / state.iterations();
}

// B5: one undo step at 100k faces (a grid with half of its vertices selected), taken around a
// change and then undone, beside the least a step can cost: a copy of what it keeps, moved
// back. Argument 0 is a whole-object step (a face's property changed), 1 a positions step
// (the selection moved).
void B5_UndoStep(benchmark::State& state) {
  const bool positions = state.range(0) == 1;
  const History::Extent extent = positions ? History::VERTEX_POSITIONS : History::WHOLE_OBJECT;
  Object3D object = bench::gridOfFaces(100000);
  Cursor3D cursor;
  IndexList selectedVertices, selectedFaces;
  for (int i = 0; i < object.getVertexCount(); i += 2) selectedVertices.add(i);
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();
  History history(object, cursor, selectedVertices, selectedFaces);
  Object3D plain = object;
  bench::sideBySide(
      state,
      [&] {
        history.begin("change", extent);
        if (positions) {
          for (int32_t i : selectedVertices.items()) object.getVertex(i)->translate(1, 0, 0);
        } else {
          Face3D* face = object.getFace(object.getFaceCount() - 1);
          face->setDoubleSided(!face->isDoubleSided());
        }
        history.end();
        history.undo();
      },
      [&] {
        if (positions) {
          std::vector<Vertex3D> kept;
          kept.reserve(plain.getVertexCount());
          for (int i = 0; i < plain.getVertexCount(); ++i) kept.push_back(*plain.getVertex(i));
          for (int32_t i : selectedVertices.items()) plain.getVertex(i)->translate(1, 0, 0);
          for (int i = 0; i < plain.getVertexCount(); ++i) *plain.getVertex(i) = kept[i];
        } else {
          Object3D kept = plain;
          plain = std::move(kept);
        }
      });
  state.counters["undo_steps"] = history.getUndoCount();
}

}  // namespace

BENCHMARK(BM_CopyObject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryTakeWholeStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryTakePositionsStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryUndoRedoWholeStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryUndoRedoPositionsStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryCopyLongestPoll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(B5_UndoStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
