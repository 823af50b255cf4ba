// Vector arithmetic in world space.
#include "model/Vector3D.h"

#include <cmath>

// The sum is built through the constructor, so components that overflow come out infinite and
// nothing is refused.
Vector3D Vector3D::operator+(const Vector3D& other) const {
  return Vector3D(x_ + other.x_, y_ + other.y_, z_ + other.z_);
}

Vector3D Vector3D::operator-(const Vector3D& other) const {
  return Vector3D(x_ - other.x_, y_ - other.y_, z_ - other.z_);
}

Vector3D& Vector3D::operator+=(const Vector3D& other) {
  setComponents(x_ + other.x_, y_ + other.y_, z_ + other.z_);
  return *this;
}

Vector3D& Vector3D::operator-=(const Vector3D& other) {
  setComponents(x_ - other.x_, y_ - other.y_, z_ - other.z_);
  return *this;
}

// Exact comparison means 0.0 equals -0.0, while a NaN component makes a vector unequal even to
// itself.
bool Vector3D::operator==(const Vector3D& other) const {
  return x_ == other.x_ && y_ == other.y_ && z_ == other.z_;
}

void Vector3D::setComponents(float x, float y, float z) {
  x_ = x;
  y_ = y;
  z_ = z;
}

void Vector3D::getComponents(float& x, float& y, float& z) const {
  x = x_;
  y = y_;
  z = z_;
}

float Vector3D::length() const {
  // The squares are taken in long double so that large components do not overflow: for x = 1e20f,
  // x * x = 1e40 exceeds the float range, yet the root comes back as 1e20. Tiny components such as
  // 1e-30 likewise keep a nonzero length.
  long double x = x_, y = y_, z = z_;
  return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

void Vector3D::normalize() {
  float l = length();
  // A zero vector has no direction; leave it zero rather than filling it with NaN.
  if (l == 0) return;
  setComponents(x_ / l, y_ / l, z_ / l);
}

// No result is refused, so a large factor can leave infinite components.
void Vector3D::scale(float factor) { setComponents(x_ * factor, y_ * factor, z_ * factor); }
