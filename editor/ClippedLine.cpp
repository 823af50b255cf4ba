// Liang-Barsky clipping in front of Allegro's line().
#include "editor/ClippedLine.h"

#include <allegro.h>

#include "editor/PixelWriter.h"

// Cuts a segment to the bitmap using Liang-Barsky parameters before drawing, so Allegro never
// steps over pixels outside the bitmap. clip starts with the interval enter..leave = 0..1 and
// narrows it at each of the four edges. The two draw overloads skip clip when both ends already
// lie inside, then truncate the ends to ints and pass them to line() or to the writer.
bool ClippedLine::clip(double& x1, double& y1, double& x2, double& y2, double right,
                       double bottom) {
  double dx = x2 - x1, dy = y2 - y1;
  double enter = 0, leave = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1, right - x1, y1, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // This is where the line crosses this edge. The earliest exit wins. For example, with x1=-10,
    // x2=10 and right=5, the left edge gives t=0.5 and the right edge gives t=0.75, so x runs from
    // 0 to 5.
    double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > enter) enter = t;
    } else if (t < leave) {
      leave = t;
    }
  }
  // When the line would enter after it leaves, the segment misses the rectangle entirely.
  if (enter > leave) return false;
  double startX = x1 + enter * dx, startY = y1 + enter * dy;
  x2 = x1 + leave * dx;
  y2 = y1 + leave * dy;
  x1 = startX;
  y1 = startY;
  return true;
}

void ClippedLine::draw(BITMAP* bitmap, double x1, double y1, double x2, double y2, int color) {
  int right = bitmap->w - 1, bottom = bitmap->h - 1;
  bool inside = x1 >= 0 && x1 <= right && y1 >= 0 && y1 <= bottom && x2 >= 0 && x2 <= right &&
                y2 >= 0 && y2 <= bottom;
  // Lines that are already inside skip the clip arithmetic, so their ends reach line() unchanged.
  if (!inside && !clip(x1, y1, x2, y2, right, bottom)) return;
  line(bitmap, int(x1), int(y1), int(x2), int(y2), color);
}

void ClippedLine::draw(PixelWriter& writer, double x1, double y1, double x2, double y2, int color) {
  BITMAP* bitmap = writer.bitmap();
  int right = bitmap->w - 1, bottom = bitmap->h - 1;
  bool inside = x1 >= 0 && x1 <= right && y1 >= 0 && y1 <= bottom && x2 >= 0 && x2 <= right &&
                y2 >= 0 && y2 <= bottom;
  if (!inside && !clip(x1, y1, x2, y2, right, bottom)) return;
  writer.line(int(x1), int(y1), int(x2), int(y2), color);
}
