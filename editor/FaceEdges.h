// Which faces share each edge, so that a wireframe draws a shared edge once. An edge is known
// by the slot of the face corner it starts from: slot = face index * 4 + corner. The slots of
// all corners whose edge joins the same two vertices (either way round) form a ring, in slot
// order; next() walks it. Each slot's flags tell which way round its edge runs and what the
// slots after it in the ring hold, so that the common questions need no other face. A slot
// alone on its edge, or of a face naming a vertex that does not exist, is its own next.
//
// The rings depend on nothing but the faces' corner indices; update() rebuilds them only when
// those changed, which it tells by a fingerprint of all of them, so the views can ask on every
// redraw.
#pragma once

#include <cstdint>
#include <vector>

class Object3D;

class FaceEdges {
 public:
  void update(const Object3D& object);
  enum Flag : uint8_t {
    REVERSED = 1,        // the edge runs from its higher vertex to its lower one
    PAIR = 2,            // exactly two slots share the edge
    LATER_SAME = 4,      // a later slot of the ring runs the same way
    LATER_OPPOSITE = 8,  // a later slot of the ring runs the other way
  };

  int32_t next(int32_t slot) const { return nextSlot[slot]; }
  uint8_t flags(int32_t slot) const { return slotFlags[slot]; }

  // A 64-bit fingerprint of the face and vertex counts and every face's corner indices.
  static uint64_t fingerprint(const Object3D& object);

 private:
  void build(const Object3D& object);

  std::vector<int32_t> nextSlot;
  std::vector<uint8_t> slotFlags;
  uint64_t builtFor = 0;
  bool built = false;
};
