// The inline 3D arithmetic gives Allegro's results to the bit, over values of every size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "editor/InlineMath3D.h"

namespace {

uint32_t state = 2024;

// Any finite float: sign, exponent and mantissa from the same random start every run.
float anyFloat() {
  for (;;) {
    state = state * 1664525u + 1013904223u;
    uint32_t bits = state;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (value == value && value - value == 0) return value;
  }
}

// Mostly ordinary sizes, some extreme.
float someFloat(int i) {
  return i % 4 == 0 ? anyFloat() : anyFloat() * 0 + (i % 1000 - 500) * 1.37f;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a != a && b != b); }

}  // namespace

TEST(InlineMath3D, TransformIsAllegrosToTheBit) {
  for (int round = 0; round < 200; ++round) {
    MATRIX_f m;
    get_rotation_matrix_f(&m, (round * 7) % 256 + 0.3f, round * 1.7f, round * 3.1f);
    m.t[0] = someFloat(round);
    m.t[1] = someFloat(round + 1) * 0.01f;
    m.t[2] = 1000;
    for (int i = 0; i < 500; ++i) {
      float x = i % 5 == 0 ? anyFloat() : (i - 250) * 3.3f + 0.01f * i, y = someFloat(i + 1),
            z = someFloat(i + 2);
      float ax, ay, az, bx, by, bz;
      apply_matrix_f(&m, x, y, z, &ax, &ay, &az);
      transformPoint(m, x, y, z, &bx, &by, &bz);
      ASSERT_TRUE(sameBits(ax, bx) && sameBits(ay, by) && sameBits(az, bz))
          << x << " " << y << " " << z;
    }
  }
}

TEST(InlineMath3D, ZNormalIsAllegrosToTheBit) {
  for (int i = 0; i < 100000; ++i) {
    V3D_f v[3];
    for (V3D_f& corner : v) {
      corner.x = i % 3 == 0 ? anyFloat() : someFloat(i) * 0.77f;
      corner.y = someFloat(i + 7) * 1.13f;
    }
    ASSERT_TRUE(sameBits(polygon_z_normal_f(&v[0], &v[1], &v[2]), zNormal(v[0], v[1], v[2])));
  }
}
