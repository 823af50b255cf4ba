// What the side-by-side benchmarks share: deterministic big meshes (a grid and a UV sphere),
// a timer that runs a case and its reference alternately in every iteration and reports both
// medians and their ratio, the scratch directory in memory and a heap meter.
//
// Absolute times swing by half from run to run on a shared machine; the ratio of two medians
// taken in the same iterations does not, so it is what the targets are stated in.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Object3D.h"

namespace bench {

// ---- Meshes ----

// A height field of cols x rows quads, 2.5 units apart, centred on the origin, with heights
// and colours that vary so every number in its file is different from its neighbours.
inline Object3D grid(int cols, int rows) {
  Object3D object;
  const float step = 2.5f;
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= cols; ++i) {
      Vertex3D vertex(i * step - cols * step / 2, 40.0f * std::sin(i * 0.37f) * std::cos(j * 0.23f),
                      j * step - rows * step / 2);
      object.addVertex(&vertex);
    }
  }
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 2, d = a + cols + 1;
      Face3D* face = object.addFace(a, b, c, d);
      face->setColor(Color(i * 7 % 256, j * 13 % 256, (i + j) * 5 % 256));
    }
  }
  return object;
}

// The grid sizes of the benchmarks, by face count.
inline Object3D gridOfFaces(int faces) {
  switch (faces) {
    case 10000:
      return grid(100, 100);
    case 100000:
      return grid(400, 250);
    default:
      return grid(1000, faces / 1000);
  }
}

enum FaceMode { FLAT = 0, GOURAUD = 1, TEXTURED = 2 };

// A UV sphere of rings x segments quads of the given radius around the origin, wound so its
// outside faces the camera, every face in one mode. Texture coordinates fit a 32 x 32 bitmap.
inline Object3D sphere(int rings, int segments, float radius, FaceMode mode, bool doubleSided) {
  Object3D object;
  const float pi = 3.14159265f;
  for (int ring = 0; ring <= rings; ++ring) {
    float polar = pi * ring / rings;
    for (int segment = 0; segment < segments; ++segment) {
      float azimuth = 2 * pi * segment / segments;
      Vertex3D vertex(radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                      radius * std::sin(polar) * std::sin(azimuth));
      object.addVertex(&vertex);
    }
  }
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      int next = (segment + 1) % segments;
      int a = ring * segments + segment, b = ring * segments + next;
      int c = (ring + 1) * segments + next, d = (ring + 1) * segments + segment;
      Face3D* face = object.addFace(a, d, c, b);
      face->setColor(Color(80 + ring % 128, 120, 200 - ring % 128));
      for (int i = 0; i < 4; ++i) {
        Face3D::vtx corner;
        face->getVertex(i, &corner);
        corner.tx = (i == 1 || i == 2) ? 31 : 0;
        corner.ty = (i >= 2) ? 31 : 0;
        corner.color = Color(60 * i, 255 - 60 * i, 128);
        face->setVertex(i, &corner);
      }
      face->setGouraud(mode == GOURAUD);
      face->setTexture(mode == TEXTURED ? 0 : -1);
      face->setDoubleSided(doubleSided);
    }
  }
  return object;
}

// Sphere sizes by face count: 10k is 50 x 200, 100k is 250 x 400.
inline Object3D sphereOfFaces(int faces, float radius, FaceMode mode, bool doubleSided) {
  int rings = faces == 10000 ? 50 : 250;
  return sphere(rings, faces / rings, radius, mode, doubleSided);
}

// ---- Timing ----

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs `ours` and `reference` once each per iteration, alternating which goes first, and
// reports ms (median of ours), ref_ms (median of the reference) and ratio (ms / ref_ms).
// Iteration time is ours alone; register the benchmark with UseManualTime().
template <typename Ours, typename Reference>
void sideBySide(benchmark::State& state, Ours ours, Reference reference) {
  std::vector<double> oursMs, referenceMs;
  bool oursFirst = true;
  for (auto _ : state) {
    double ourTime = 0, referenceTime = 0;
    for (int pass = 0; pass < 2; ++pass) {
      Clock::time_point start = Clock::now();
      if ((pass == 0) == oursFirst) {
        ours();
        ourTime = millisecondsSince(start);
      } else {
        reference();
        referenceTime = millisecondsSince(start);
      }
    }
    oursFirst = !oursFirst;
    oursMs.push_back(ourTime);
    referenceMs.push_back(referenceTime);
    state.SetIterationTime(ourTime / 1000);
  }
  double ourMedian = median(oursMs), referenceMedian = median(referenceMs);
  state.counters["ms"] = ourMedian;
  state.counters["ref_ms"] = referenceMedian;
  state.counters["ratio"] = referenceMedian > 0 ? ourMedian / referenceMedian : 0;
}

// ---- Files ----

// Scratch files live in memory, so the disk's speed does not count.
inline std::string scratchPath(const std::string& name) { return "/dev/shm/qm-bench-" + name; }

// ---- Heap ----

// Bytes the program holds on the heap now, the most since the last resetPeak(), and the
// number of allocations so far (benchmarks/HeapMeter.cpp counts them).
namespace heap {
std::size_t current();
std::size_t peak();
std::size_t allocations();
void resetPeak();
}  // namespace heap

}  // namespace bench
