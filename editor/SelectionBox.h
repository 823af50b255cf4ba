// The geometry of the rubber-band selection box: the screen rectangle each view holds the
// dragged corner in, the clamping, the ordering of the corners and their conversion to the
// view's window-relative pixels. The drag loop itself reads the mouse and lives in the editor.
//
// Views: 0 top, 1 front, 2 side, 3 perspective. Box corners are inclusive pixels.
#pragma once

class SelectionBox {
 public:
  static const int VIEW_TOP = 0;
  static const int VIEW_FRONT = 1;
  static const int VIEW_SIDE = 2;
  static const int VIEW_PERSPECTIVE = 3;

  struct Rect {
    int minX, minY, maxX, maxY;
  };

  // Screen rectangle the second corner is held in while dragging. Face mode (left shift at
  // the click) matters only to the top view; full-screen only to the perspective view. Any
  // view type other than 0, 1 and 3 counts as the side view.
  static Rect clampRect(int viewType, bool faceMode, bool fullscreen);
  // The mouse position held inside the rectangle.
  static void clampCorner(const Rect& rect, int* x, int* y);
  // Swaps coordinates so that x1 <= x2 and y1 <= y2.
  static void orderCorners(int* x1, int* y1, int* x2, int* y2);
  // Screen pixels to the view's window pixels: the front view's x and the side view's y lose
  // 384, the perspective view's four coordinates lose 384 in the normal layout and nothing in
  // the full-screen layout.
  static void toWindowRelative(int viewType, bool fullscreen, int* x1, int* y1, int* x2, int* y2);
};
