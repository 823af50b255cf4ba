// Allegro's apply_matrix_f and polygon_z_normal_f, inline: the views call them for every vertex
// and face of a frame. Each is the library's own arithmetic in the library's order, single
// precision and without fused multiply-adds (the build turns contraction off), so the results
// are the same to the bit.
#pragma once

#include <allegro.h>

inline void transformPoint(const MATRIX_f& m, float x, float y, float z, float* outX, float* outY,
                           float* outZ) {
  *outX = x * m.v[0][0] + y * m.v[0][1] + z * m.v[0][2] + m.t[0];
  *outY = x * m.v[1][0] + y * m.v[1][1] + z * m.v[1][2] + m.t[1];
  *outZ = x * m.v[2][0] + y * m.v[2][1] + z * m.v[2][2] + m.t[2];
}

inline float zNormal(const V3D_f& v1, const V3D_f& v2, const V3D_f& v3) {
  return (v2.x - v1.x) * (v3.y - v2.y) - (v3.x - v2.x) * (v2.y - v1.y);
}
