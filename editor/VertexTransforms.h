// The arithmetic of one pass of the interactive move, rotate and scale of the selected
// vertices: the mouse's relative movement (mickeys, x to the right, y downwards) turned into
// world offsets, angles and factors, and their effect on one vertex in a given view. The
// loops that read the mouse and repaint live in the editor.
//
// View types: 0 top (x, z), 1 front (x, y), 2 side (z, y), 3 perspective (scale only; all
// three axes). Any other value counts as the side view. Angles are Allegro units: 256 to a
// full turn.
#pragma once

class EditWindow;
class Vertex3D;

// One interactive move: the speed taken from the view's zoom and the axis lock, decided at
// the first pass with any movement and kept for the rest of the move.
class MoveDrag {
 public:
  enum Lock { LOCK_UNDECIDED, LOCK_NONE, LOCK_HORIZONTAL, LOCK_VERTICAL };

  explicit MoveDrag(float zoom) : speed_(speedForZoom(zoom)) {}

  // World units per mickey: a mickey moves the same share of the view at every zoom.
  static float speedForZoom(float zoom) { return zoom / 1000; }

  // One pass: the mickeys read and whether left shift is held now. Gives the offsets along
  // the view's window x and window y axes in world units.
  void step(int mickeysX, int mickeysY, bool shiftHeld, float* dx, float* dy);
  Lock getLock() const { return lock_; }

 private:
  float speed_;
  Lock lock_ = LOCK_UNDECIDED;
};

// The rotation of one pass about the axis perpendicular to a view: y for the top view, z for
// the front view, x for the side view (and any other type), as Allegro builds it.
class ViewRotation {
 public:
  ViewRotation(int viewType, float angle);
  // pivot + M (v - pivot).
  void apply(const Vertex3D& pivot, Vertex3D* vertex) const;
  // M applied to an offset from the centre of rotation.
  void applyToOffset(float* x, float* y, float* z) const;

 private:
  float matrix_[3][3];
};

// What the transform loops read on each pass: Allegro's mouse and keyboard, or, in tests, a
// script.
class TransformInput {
 public:
  virtual ~TransformInput() = default;
  // The movement since the last read, in mickeys.
  virtual void readMickeys(int* x, int* y);
  // The mouse buttons held: bit 0 left, bit 1 right, bit 2 middle.
  virtual int buttons();
  // Esc cancels a move, rotate or scale.
  virtual bool escapeHeld();
  virtual bool shiftHeld();
};

class VertexTransforms {
 public:
  // Angle of one rotation pass: 10 mickeys turn by one unit, 1/256 of a turn.
  static float rotationAngle(int mickeysY) { return mickeysY * 0.1f; }
  // Factor of one scale pass: moving down enlarges, moving up shrinks; 256 mickeys double.
  static float scaleFactor(int mickeysY) { return 1 + mickeysY / 256.0f; }

  // Adds the offsets to the vertex's two coordinates shown by the view (window x, window y).
  static void moveInView(int viewType, float dx, float dy, Vertex3D* vertex);
  // Scales the vertex's distance from the pivot by factor in the view's two axes, or in all
  // three for the perspective view; the other coordinate stays.
  static void scaleInView(int viewType, float factor, const Vertex3D& pivot, Vertex3D* vertex);
  // Snaps the vertex's two view coordinates with the view's grid (unchanged with snapping
  // off); the third coordinate stays.
  static void snapInView(const EditWindow& view, int viewType, Vertex3D* vertex);
};
