// Rubber-band geometry of the selection box.
#include "editor/SelectionBox.h"

#include <algorithm>
#include <utility>

namespace {
// Where the three lower views start on the 1024 x 768 screen.
const int VIEW_OFFSET = 384;
}  // namespace

SelectionBox::Rect SelectionBox::clampRect(int viewType, bool faceMode, bool fullscreen) {
  switch (viewType) {
    case VIEW_TOP:
      // Face centres may lie one pixel further out than vertices are picked.
      return faceMode ? Rect{0, 0, 382, 382} : Rect{0, 0, 381, 381};
    case VIEW_FRONT:
      return Rect{382, 0, 763, 381};
    case VIEW_PERSPECTIVE:
      return fullscreen ? Rect{0, 0, 1023, 767} : Rect{383, 383, 763, 763};
    default:
      return Rect{0, 382, 381, 763};
  }
}

void SelectionBox::clampCorner(const Rect& rect, int* x, int* y) {
  *x = std::clamp(*x, rect.minX, rect.maxX);
  *y = std::clamp(*y, rect.minY, rect.maxY);
}

void SelectionBox::orderCorners(int* x1, int* y1, int* x2, int* y2) {
  if (*x1 > *x2) std::swap(*x1, *x2);
  if (*y1 > *y2) std::swap(*y1, *y2);
}

void SelectionBox::toWindowRelative(int viewType, bool fullscreen, int* x1, int* y1, int* x2,
                                    int* y2) {
  const bool shiftX = viewType == VIEW_FRONT || (viewType == VIEW_PERSPECTIVE && !fullscreen);
  const bool shiftY =
      (viewType != VIEW_TOP && viewType != VIEW_FRONT && viewType != VIEW_PERSPECTIVE) ||
      (viewType == VIEW_PERSPECTIVE && !fullscreen);
  if (shiftX) {
    *x1 -= VIEW_OFFSET;
    *x2 -= VIEW_OFFSET;
  }
  if (shiftY) {
    *y1 -= VIEW_OFFSET;
    *y2 -= VIEW_OFFSET;
  }
}
