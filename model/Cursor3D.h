// The editor's 3D insertion point, in world units.
#pragma once

// Holds three coordinates with no clamping or checks. setPosition sets all three at once, and each
// setter sets one.
class Cursor3D {
 public:
  Cursor3D() = default;

  void setPosition(float x, float y, float z) {
    x_ = x;
    y_ = y;
    z_ = z;
  }
  void setX(float x) { x_ = x; }
  void setY(float y) { y_ = y; }
  void setZ(float z) { z_ = z; }
  float x() const { return x_; }
  float y() const { return y_; }
  float z() const { return z_; }

 private:
  float x_ = 0;
  float y_ = 0;
  float z_ = 0;
};
