// A direction or offset in world space.
#pragma once

// Three float components, all zero when default-constructed. Arithmetic returns new vectors or
// updates this one in place, with no check that the results are finite.
class Vector3D {
 public:
  Vector3D() = default;
  Vector3D(float x, float y, float z) : x_(x), y_(y), z_(z) {}

  Vector3D operator+(const Vector3D& other) const;
  Vector3D operator-(const Vector3D& other) const;
  Vector3D& operator+=(const Vector3D& other);
  Vector3D& operator-=(const Vector3D& other);
  // These two are the same as += and -=.
  void add(const Vector3D& other) { *this += other; }
  void sub(const Vector3D& other) { *this -= other; }
  // Exact float comparison of all three components.
  bool operator==(const Vector3D& other) const;
  // Negates ==, so a vector holding a NaN is != itself.
  bool operator!=(const Vector3D& other) const { return !(*this == other); }

  void setComponents(float x, float y, float z);
  void setX(float x) { x_ = x; }
  void setY(float y) { y_ = y; }
  void setZ(float z) { z_ = z; }
  float x() const { return x_; }
  float y() const { return y_; }
  float z() const { return z_; }
  // Copies the three components out into the caller's variables.
  void getComponents(float& x, float& y, float& z) const;

  float length() const;
  void normalize();
  void scale(float factor);

 private:
  float x_ = 0;
  float y_ = 0;
  float z_ = 0;
};
