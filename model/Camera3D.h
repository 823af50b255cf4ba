// A look-at camera: a position, the point it looks at, an up direction, a field of view and
// an aspect ratio, turned into an Allegro camera matrix on demand. A plain value type.
//
// A camera standing on its focus has no viewing direction of its own: it looks along -z, as
// the default camera does. An up vector that is zero or points along the viewing direction
// gives way to the world axis most nearly at right angles to that direction. So the matrix
// is always finite, even for cameras that the views never build.
#pragma once

#include "model/Vector3D.h"

struct MATRIX_f;

class Camera3D {
 public:
  Camera3D() = default;
  Camera3D(float x, float y, float z) : position(x, y, z) {}
  explicit Camera3D(const Vector3D& position) : position(position) {}

  void setFocus(float x, float y, float z) { focus.setComponents(x, y, z); }
  void setFocus(const Vector3D& focus) { this->focus = focus; }
  Vector3D getFocus() const { return focus; }
  void setPosition(float x, float y, float z) { position.setComponents(x, y, z); }
  void setPosition(const Vector3D& position) { this->position = position; }
  Vector3D getPosition() const { return position; }
  void setUpVector(float x, float y, float z) { upVector.setComponents(x, y, z); }
  void setUpVector(const Vector3D& upVector) { this->upVector = upVector; }
  Vector3D getUpVector() const { return upVector; }
  // Allegro angle units: 256 to a full turn.
  void setFOV(float fov) { this->fov = fov; }
  void setAspectRatio(float aspectRatio) { this->aspectRatio = aspectRatio; }

  // Turns the position about the world origin (not about the focus) by Allegro's rotation
  // matrix for the three angles, in Allegro units. Focus and up vector stay.
  void rotate(float rx, float ry, float rz);
  void translate(const Vector3D& offset) { position += offset; }

  // World to camera space, as Allegro's get_camera_matrix_f() builds it: points in front of
  // the camera get a positive z, world up comes out as negative y (screen y grows downwards).
  void getCameraMatrix(MATRIX_f* m) const;

 private:
  Vector3D focus{0, 0, 0};
  Vector3D position{0, 0, 1};
  Vector3D upVector{0, 1, 0};
  float fov = 40;  // about 56 degrees
  float aspectRatio = 1;
};
