// Per-pass arithmetic of the vertex transforms.
#include "editor/VertexTransforms.h"

#include <allegro.h>

#include <cstdlib>

#include "editor/EditWindow.h"
#include "model/Vertex3D.h"

namespace {
// The side view, 2, has no constant: every branch sends any value not listed here to the side
// view's case.
const int VIEW_TOP = 0;
const int VIEW_FRONT = 1;
const int VIEW_PERSPECTIVE = 3;
}  // namespace

void TransformInput::readMickeys(int* x, int* y) { get_mouse_mickeys(x, y); }
int TransformInput::buttons() { return mouse_b; }
bool TransformInput::escapeHeld() { return key[KEY_ESC]; }
bool TransformInput::shiftHeld() { return key[KEY_LSHIFT]; }

// The lock stays undecided through passes without movement. With shift held, the larger absolute
// movement wins, and a tie locks vertical. Example: (3, -5) with shift locks vertical, and zoom
// 2000 gives speed 2, so dx 0 and dy -10.
void MoveDrag::step(int mickeysX, int mickeysY, bool shiftHeld, float* dx, float* dy) {
  if (lock_ == LOCK_UNDECIDED && (mickeysX != 0 || mickeysY != 0)) {
    if (!shiftHeld) {
      lock_ = LOCK_NONE;
    } else {
      lock_ = std::abs(mickeysX) > std::abs(mickeysY) ? LOCK_HORIZONTAL : LOCK_VERTICAL;
    }
  }
  // Once chosen, the lock drops the other axis for the rest of the move, even after shift is
  // released.
  if (lock_ == LOCK_HORIZONTAL) mickeysY = 0;
  if (lock_ == LOCK_VERTICAL) mickeysX = 0;
  *dx = mickeysX * speed_;
  *dy = mickeysY * speed_;
}

// Only the 3 x 3 rotation part of Allegro's matrix is kept, since a rotation matrix's translation
// is zero.
ViewRotation::ViewRotation(int viewType, float angle) {
  MATRIX_f matrix;
  if (viewType == VIEW_TOP) {
    get_y_rotate_matrix_f(&matrix, angle);
  } else if (viewType == VIEW_FRONT) {
    get_z_rotate_matrix_f(&matrix, angle);
  } else {
    get_x_rotate_matrix_f(&matrix, angle);
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) matrix_[row][column] = matrix.v[row][column];
  }
}

// The offset from the pivot is rotated and the pivot added back, so the pivot itself stays put.
void ViewRotation::apply(const Vertex3D& pivot, Vertex3D* vertex) const {
  float x = vertex->x() - pivot.x();
  float y = vertex->y() - pivot.y();
  float z = vertex->z() - pivot.z();
  applyToOffset(&x, &y, &z);
  vertex->setCoords(pivot.x() + x, pivot.y() + y, pivot.z() + z);
}

void ViewRotation::applyToOffset(float* x, float* y, float* z) const {
  // The same sums as Allegro's apply_matrix_f; a rotation matrix has no translation.
  const float inX = *x, inY = *y, inZ = *z;
  *x = inX * matrix_[0][0] + inY * matrix_[0][1] + inZ * matrix_[0][2];
  *y = inX * matrix_[1][0] + inY * matrix_[1][1] + inZ * matrix_[1][2];
  *z = inX * matrix_[2][0] + inY * matrix_[2][1] + inZ * matrix_[2][2];
}

// Window y is z in the top view and y in the front view. Any other view falls to the side view's
// mapping, where window x is z.
void VertexTransforms::moveInView(int viewType, float dx, float dy, Vertex3D* vertex) {
  if (viewType == VIEW_TOP) {
    vertex->translate(dx, 0, dy);
  } else if (viewType == VIEW_FRONT) {
    vertex->translate(dx, dy, 0);
  } else {
    vertex->translate(0, dy, dx);  // the side view shows z across and y down
  }
}

void VertexTransforms::scaleInView(int viewType, float factor, const Vertex3D& pivot,
                                   Vertex3D* vertex) {
  // Axes scaled: top x and z, front x and y, perspective all three, and any other type y and z.
  // Example: factor 1.5, pivot x 2, vertex x 4 gives 2 + 2 × 1.5 = 5.
  const bool scaleX =
      viewType == VIEW_TOP || viewType == VIEW_FRONT || viewType == VIEW_PERSPECTIVE;
  const bool scaleY = viewType != VIEW_TOP;
  const bool scaleZ = viewType != VIEW_FRONT;
  auto scaled = [factor](bool on, float value, float centre) {
    return on ? centre + (value - centre) * factor : value;
  };
  vertex->setCoords(scaled(scaleX, vertex->x(), pivot.x()), scaled(scaleY, vertex->y(), pivot.y()),
                    scaled(scaleZ, vertex->z(), pivot.z()));
}

void VertexTransforms::snapInView(const EditWindow& view, int viewType, Vertex3D* vertex) {
  // Starting from the present coordinates keeps the one the view does not show. Each call passes
  // window x then window y, the order moveInView uses.
  float x = vertex->x(), y = vertex->y(), z = vertex->z();
  if (viewType == VIEW_TOP) {
    view.getSnapToGridCoords(vertex->x(), vertex->z(), &x, &z);
  } else if (viewType == VIEW_FRONT) {
    view.getSnapToGridCoords(vertex->x(), vertex->y(), &x, &y);
  } else {
    view.getSnapToGridCoords(vertex->z(), vertex->y(), &z, &y);
  }
  vertex->setCoords(x, y, z);
}
