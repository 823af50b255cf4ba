// The texture coordinate adjuster: a modal screen on which the user drags the corners of one
// face over its texture, shown at real size. OK writes the dragged coordinates into the face,
// Cancel leaves it untouched, Reset brings back the coordinates it had when the screen opened.
//
// Coordinates are the face's texels: tx across, ty down, (0, 0) the texture's top-left
// pixel. The texture is drawn with that pixel at screen (384, 160), the drag area's corner,
// so the pointer's texel is its screen position less (384, 160).
#pragma once

#include "gui/GUI_Area.h"
#include "model/Face3D.h"

struct BITMAP;
class GUI_Button;
class GUI_Dialog;

class TexAdjuster {
 public:
  static const int BUFFER_W = 512;
  static const int BUFFER_H = 400;
  // Where the buffer is copied to on the screen.
  static const int SCREEN_X = 256;
  static const int SCREEN_Y = 100;
  // Where the texture's top-left texel is in the buffer and on the screen.
  static const int TEXTURE_X = 128;
  static const int TEXTURE_Y = 60;
  static const int TEXTURE_SCREEN_X = SCREEN_X + TEXTURE_X;
  static const int TEXTURE_SCREEN_Y = SCREEN_Y + TEXTURE_Y;
  // A press picks a corner less than this many texels away along both axes.
  static const int PICK_DISTANCE = 3;

  TexAdjuster() = default;
  ~TexAdjuster();
  TexAdjuster(const TexAdjuster&) = delete;
  TexAdjuster& operator=(const TexAdjuster&) = delete;

  // The buffer and the elements; -1 when the buffer cannot be made.
  int init();
  void cleanup();

  // Runs the screen on the face: 1 (and nothing shown) when face or texture is null or the
  // adjuster has no elements, otherwise 0 once OK or Cancel left it.
  int adjustTexCoords(Face3D* face, BITMAP* texture);

  // The steps of a run, for the loop and for tests. begin() takes the face's corners;
  // finish() writes them back on OK and lets go of the face either way.
  void begin(Face3D* face, BITMAP* texture);
  void finish(bool ok);
  // The first corner, in corner order, strictly within PICK_DISTANCE texels of (tx, ty);
  // -1 when there is none.
  int pickCorner(int tx, int ty) const;
  // Puts corner k at (tx, ty), kept on the texture: 0 .. width - 1, 0 .. height - 1.
  void moveCorner(int k, int tx, int ty);
  const Face3D::vtx& getCorner(int k) const { return current[k]; }
  int getCornerCount() const { return face ? face->getVertexCount() : 0; }

  void redrawScreen();
  // A press in the drag area: picks a corner and follows the pointer until the left button
  // is released.
  void proc_adjustCoordinate();
  void proc_resetCoords();
  // The area's callback: a click closes the dialog with the area.
  static int proc_adjustarea(GUI_Area::procdata* data, GUI_Area::action what, int key);

  BITMAP* getBuffer() const { return buffer; }
  const GUI_Dialog* getDialog() const { return dialog; }

 private:
  BITMAP* buffer = nullptr;
  GUI_Button* okButton = nullptr;
  GUI_Button* cancelButton = nullptr;
  GUI_Button* resetButton = nullptr;
  GUI_Area* area = nullptr;
  GUI_Dialog* dialog = nullptr;
  Face3D::vtx saved[Face3D::MAX_CORNERS];
  Face3D::vtx current[Face3D::MAX_CORNERS];
  Face3D* face = nullptr;     // not owned; null while the screen is not running
  BITMAP* texture = nullptr;  // not owned
};
