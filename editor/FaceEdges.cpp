// Rings of face corners around shared edges, built by sorting the edges into buckets by their
// lower vertex: linear in the faces, whatever the mesh.
#include "editor/FaceEdges.h"

#include <algorithm>
#include <utility>

#include "model/Object3D.h"

namespace {

inline uint64_t mix(uint64_t hash, uint64_t value) {
  hash = (hash + value) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 31);
}

}  // namespace

uint64_t FaceEdges::fingerprint(const Object3D& object) {
  // Four running hashes, face by face in turn, so that no step waits for the one before.
  uint64_t lanes[4] = {1, 2, 3, 4};
  const int faces = object.getFaceCount();
  // Two corner indices to a step. A triangle's second step is its third index inverted, which
  // differs from every quad's but one naming vertex -1, whose edges are never drawn anyway.
  for (int f = 0; f < faces; ++f) {
    const Face3D& face = *object.getFace(f);
    auto index = [&face](int j) {
      return static_cast<uint64_t>(static_cast<uint32_t>(face.corner(j).index));
    };
    uint64_t& lane = lanes[f & 3];
    lane = mix(lane, index(0) << 32 | index(1));
    lane = mix(lane, face.getVertexCount() == 4 ? (index(2) << 32 | index(3)) : ~index(2));
  }
  uint64_t hash = mix(mix(0, faces), object.getVertexCount());
  for (uint64_t lane : lanes) hash = mix(hash, lane);
  return hash;
}

void FaceEdges::update(const Object3D& object) {
  const uint64_t now = fingerprint(object);
  if (built && now == builtFor) return;
  build(object);
  builtFor = now;
  built = true;
}

void FaceEdges::build(const Object3D& object) {
  const int faces = object.getFaceCount(), vertices = object.getVertexCount();
  nextSlot.assign(static_cast<std::size_t>(faces) * Face3D::MAX_CORNERS, 0);
  slotFlags.assign(nextSlot.size(), 0);
  for (std::size_t slot = 0; slot < nextSlot.size(); ++slot) {
    nextSlot[slot] = static_cast<int32_t>(slot);
  }
  auto usable = [vertices](const Face3D& face) {
    for (int j = 0; j < face.getVertexCount(); ++j) {
      if (face.corner(j).index < 0 || face.corner(j).index >= vertices) return false;
    }
    return true;
  };

  // Buckets by lower vertex: counted, then filled with (higher vertex, slot) pairs.
  std::vector<int32_t> start(static_cast<std::size_t>(vertices) + 1, 0);
  for (int f = 0; f < faces; ++f) {
    const Face3D& face = *object.getFace(f);
    if (!usable(face)) continue;
    const int count = face.getVertexCount();
    for (int j = 0; j < count; ++j) {
      const int a = face.corner(j).index, b = face.corner((j + 1) % count).index;
      ++start[std::min(a, b) + 1];
    }
  }
  for (int v = 0; v < vertices; ++v) start[v + 1] += start[v];
  std::vector<std::pair<int32_t, int32_t>> edges(start[vertices]);
  std::vector<int32_t> fill(start.begin(), start.end() - 1);
  for (int f = 0; f < faces; ++f) {
    const Face3D& face = *object.getFace(f);
    if (!usable(face)) continue;
    const int count = face.getVertexCount();
    for (int j = 0; j < count; ++j) {
      const int a = face.corner(j).index, b = face.corner((j + 1) % count).index;
      const int32_t slot = f * Face3D::MAX_CORNERS + j;
      edges[fill[std::min(a, b)]++] = {std::max(a, b), slot};
      if (a > b) slotFlags[slot] = REVERSED;
    }
  }

  // In each bucket, the slots with the same higher vertex share the edge: one ring each, in
  // slot order.
  for (int v = 0; v < vertices; ++v) {
    auto first = edges.begin() + start[v], last = edges.begin() + start[v + 1];
    if (last - first < 2) continue;
    std::sort(first, last);
    for (auto run = first; run != last;) {
      auto runEnd = run + 1;
      while (runEnd != last && runEnd->first == run->first) ++runEnd;
      const uint8_t pair = runEnd - run == 2 ? PAIR : 0;
      // Walking back through the ring: which ways the slots after the current one run.
      bool laterForward = false, laterBackward = false;
      for (auto member = runEnd; member != run;) {
        --member;
        auto following = member + 1 == runEnd ? run : member + 1;
        nextSlot[member->second] = following->second;
        uint8_t& flags = slotFlags[member->second];
        const bool backward = flags & REVERSED;
        flags |= pair;
        if (backward ? laterBackward : laterForward) flags |= LATER_SAME;
        if (backward ? laterForward : laterBackward) flags |= LATER_OPPOSITE;
        (backward ? laterBackward : laterForward) = true;
      }
      run = runEnd;
    }
  }
}
