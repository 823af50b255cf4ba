// How our world axes meet those of other programs. Every interchange format converts through
// these functions, so the convention is written down once, here.
//
// Our world: the front view and the perspective view at rest look from +z toward -z and show
// x to the right and y downwards. With y pointing down that frame is left-handed, and a face
// is a front face when its corners run counter-clockwise on the screen (the perspective view
// culls the clockwise ones).
//
// Y up (OBJ): right-handed, y up, the front view looking from +z, front faces counter-clockwise.
// Negating y alone gives that frame: the front view shows the same picture (x right, our down
// their down), depth runs the same way, and since the mirror of one axis and the change of
// handedness cancel, a face that runs counter-clockwise on our screen runs counter-clockwise
// on theirs. Corner order is therefore written and read as it is.
//
// Z up (PLY, STL): right-handed, z up, the front view looking from -y, as printing and
// scanning tools expect. From y up that is a quarter turn about x, (x, y, z) -> (x, -z, y);
// a rotation keeps the winding, so corner order is kept here too. From ours: (x, -z, -y).
#pragma once

#include "model/Vertex3D.h"

struct Point3 {
  float x, y, z;
};

// 0 - v rather than -v: a y of 0 stays 0 and is never written as "-0".
inline Point3 toYUp(const Vertex3D& v) { return {v.x(), 0.0f - v.y(), v.z()}; }
inline Vertex3D fromYUp(const Point3& p) { return Vertex3D(p.x, 0.0f - p.y, p.z); }
inline Point3 toZUp(const Vertex3D& v) { return {v.x(), 0.0f - v.z(), 0.0f - v.y()}; }
