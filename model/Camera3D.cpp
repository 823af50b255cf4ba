// The camera's rotation and its matrix, with the degenerate directions made safe.
#include "model/Camera3D.h"

#include <allegro.h>

#include <cmath>

namespace {

struct Direction {
  double x, y, z;

  double dot(const Direction& other) const { return x * other.x + y * other.y + z * other.z; }
  double length() const { return std::sqrt(dot(*this)); }
  Direction minus(const Direction& other, double factor) const {
    return {x - factor * other.x, y - factor * other.y, z - factor * other.z};
  }
  Direction scaled(double factor) const { return {x * factor, y * factor, z * factor}; }
};

// Where a camera looks when it stands on its focus: along -z, like the default camera.
const Direction DEFAULT_FRONT = {0, 0, -1};
// Below this share of its length at right angles to the viewing direction, an up vector
// counts as parallel to it.
const double PARALLEL_TOLERANCE = 1e-6;

// The unit vector from position to focus, worked out in double so that a camera very close
// to its focus still has a direction.
Direction viewingDirection(const Vector3D& position, const Vector3D& focus) {
  Direction front = {double(focus.x()) - position.x(), double(focus.y()) - position.y(),
                     double(focus.z()) - position.z()};
  double length = front.length();
  if (!(length > 0) || !std::isfinite(length)) return DEFAULT_FRONT;
  return front.scaled(1 / length);
}

// The unit part of `up` at right angles to the unit vector `front`, or of the world axis
// least aligned with `front` when `up` has no such part.
Direction upAtRightAngles(const Direction& up, const Direction& front) {
  Direction perpendicular = up.minus(front, up.dot(front));
  double length = perpendicular.length();
  if (length > PARALLEL_TOLERANCE * up.length() && std::isfinite(length)) {
    return perpendicular.scaled(1 / length);
  }
  Direction axis = {0, 0, 0};
  double ax = std::fabs(front.x), ay = std::fabs(front.y), az = std::fabs(front.z);
  if (ax <= ay && ax <= az) {
    axis.x = 1;
  } else if (ay <= az) {
    axis.y = 1;
  } else {
    axis.z = 1;
  }
  perpendicular = axis.minus(front, axis.dot(front));
  return perpendicular.scaled(1 / perpendicular.length());
}

}  // namespace

void Camera3D::rotate(float rx, float ry, float rz) {
  MATRIX_f rotation;
  get_rotation_matrix_f(&rotation, rx, ry, rz);
  float x, y, z;
  apply_matrix_f(&rotation, position.x(), position.y(), position.z(), &x, &y, &z);
  position.setComponents(x, y, z);
}

void Camera3D::getCameraMatrix(MATRIX_f* m) const {
  // Allegro normalises both directions itself and divides by zero for a zero front or an up
  // vector along it; handing it unit vectors at right angles keeps every entry finite.
  Direction front = viewingDirection(position, focus);
  Direction up = upAtRightAngles({upVector.x(), upVector.y(), upVector.z()}, front);
  get_camera_matrix_f(m, position.x(), position.y(), position.z(), float(front.x), float(front.y),
                      float(front.z), float(up.x), float(up.y), float(up.z), fov, aspectRatio);
}
