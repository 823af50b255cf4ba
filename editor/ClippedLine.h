// Lines whose ends may lie far outside the bitmap. Allegro steps through every pixel of a
// line, seen or not, so one reaching a point millions of pixels away (a far vertex in a
// zoomed-in view) costs a visible pause; these cut the line to the bitmap first.
#pragma once

struct BITMAP;
class PixelWriter;

class ClippedLine {
 public:
  // Cuts the segment (x1, y1)-(x2, y2) to the rectangle 0..right, 0..bottom; false when
  // nothing of it is inside.
  static bool clip(double& x1, double& y1, double& x2, double& y2, double right, double bottom);
  // Allegro's line() for the part inside the bitmap; ends are truncated to pixels. A line
  // with both ends inside is drawn exactly as line() draws it.
  static void draw(BITMAP* bitmap, double x1, double y1, double x2, double y2, int color);
  // The same through a pixel writer: the same pixels, written directly where it can.
  static void draw(PixelWriter& writer, double x1, double y1, double x2, double y2, int color);
};
