// One orthographic view of the object (top, front or side): zoom, focus point, grid, snapping
// and a view rotation; the conversions between window pixels and world units; and the drawing
// of axes, grid dots, faces, vertices, the 3D cursor and the view's button row.
//
// Axes (no axis is flipped; values grow to the right and downwards in every view):
//   view type 0, top:   window x shows world x, window y world z
//   view type 1, front: window x shows world x, window y world y
//   view type 2, side:  window x shows world z, window y world y
// Angles are Allegro units: 256 to a full turn.
#pragma once

#include <vector>

#include "app/Consts.h"
#include "gui/GUI_Area.h"
#include "model/Color.h"
#include "model/Cursor3D.h"
#include "model/Vertex3D.h"

struct BITMAP;
class Face3D;
class IndexList;
class Object3D;
class PixelWriter;

class EditWindow {
 public:
  // Allegro scancodes of the view's keys.
  static const int KEYCOMMAND_MOVE = 13;
  static const int KEYCOMMAND_ZOOM_IN = 89;
  static const int KEYCOMMAND_ZOOM_OUT = 88;
  static const int KEYCOMMAND_UNSELECT = 21;
  static const int KEYCOMMAND_ROTATE_LEFT = 41;
  static const int KEYCOMMAND_ROTATE_RIGHT = 43;
  static const int KEYCOMMAND_DEFAULT_VIEW = 42;
  static const int KEYCOMMAND_SHOW_HELP = 47;
  static const int KEYCOMMAND_ROTATE = 18;
  static const int KEYCOMMAND_DUPLICATE = 4;
  static const int KEYCOMMAND_SCALE = 19;
  static const int KEYCOMMAND_EXTRUDE = 5;

  // Command codes a view's area leaves for the editor.
  enum Command {
    COMMAND_NONE = -1,
    COMMAND_LEFT_CLICK = 0,
    COMMAND_RIGHT_CLICK = 1,
    COMMAND_MOVE = 3,
    COMMAND_ZOOM_IN = 4,
    COMMAND_ZOOM_OUT = 5,
    COMMAND_ROTATE_LEFT = 7,
    COMMAND_ROTATE_RIGHT = 8,
    COMMAND_DEFAULT_VIEW = 9,
    COMMAND_HELP = 10,
    COMMAND_ROTATE = 11,
    COMMAND_DUPLICATE = 12,
    COMMAND_SCALE = 13,
    COMMAND_EXTRUDE = 14,
  };

  static const int MIN_ZOOM = 10;
  static const int MAX_ZOOM = 16000;
  static const int BUTTON_ROW_Y = 372;

  // The eleven 10 x 10 button images, made once for all views; 1 when one cannot be made.
  static int init();
  static void cleanup();

  void setObject(Object3D* object) { this->object = object; }
  void setBitmap(BITMAP* bitmap) { this->bitmap = bitmap; }
  BITMAP* getBitmap() const { return bitmap; }

  void setZoom(float zoom);
  float getZoom() const { return zoom; }
  void setFocusPoint(float x, float y);
  void getFocusPoint(float& x, float& y) const;
  void setGridStatus(bool on) { gridStatus = on; }
  bool getGridStatus() const { return gridStatus; }
  void setSnapToGrid(bool on) { snapToGrid = on; }
  bool getSnapToGrid() const { return snapToGrid; }
  // Clamped to 1..200.
  void setGridStep(int step);
  float getGridStep() const { return gridStep; }
  void setRotation(float x, float y, float z);
  void getRotation(float* x, float* y, float* z) const;
  // The angle the view's rotate keys turn: z for the top view, y for the others.
  bool isRotated(int viewType) const;

  float getWorldX(int windowX) const;
  float getWorldY(int windowY) const;
  int getScreenX(float x) const;
  int getScreenY(float y) const;
  void getSnapToGridCoords(float x, float y, float* outX, float* outY) const;

  void fetchVertexData();
  void drawVertex(int vertexIndex, int viewType, const Color& color);
  void drawFace(const Face3D* face, int faceIndex, int viewType, bool selected);
  void drawAxis();
  void drawButtons();
  void drawCursor(const Cursor3D& cursor, int viewType);
  // The whole view: background, axes and grid, faces, vertices, cursor, buttons and the
  // rotation notice. Hidden elements are skipped; selected ones drawn in their colours.
  void redraw(int viewType, const Cursor3D& cursor, const IndexList& selectedVertices,
              const IndexList& selectedFaces);

  bool isInsideBox(int vertexIndex, int x1, int y1, int x2, int y2, int viewType) const;
  bool isFaceInsideBox(int faceIndex, int x1, int y1, int x2, int y2) const;

  // The command code for an area event: the action, the mouse buttons held and the key's
  // scancode; COMMAND_NONE when the event means nothing to the view.
  static int commandFor(int action, int mouseButtons, int scancode);
  // The callback of a view's area: leaves the command code in the record and closes the
  // dialog so that the editor's handler for the view runs.
  static int proc_editwin(GUI_Area::procdata* data, GUI_Area::action what, int scancode);

 private:
  // A vertex of viewVertices projected with the view type's axis pair.
  Consts::Coord2D project(int vertexIndex, int viewType) const;
  Consts::Coord2D projectPoint(float x, float y, float z, int viewType) const;
  // Every vertex of viewVertices projected once, into windowVertices.
  void projectVertices(int viewType);
  void drawAxis(PixelWriter& writer);
  // The faces' outlines in two passes: the faces that are neither hidden nor selected in face
  // order, then the selected ones in selection order, each face's centre marked after its
  // edges. An edge that a face later in the same pass draws again over the same pixels is left
  // to that face, so a shared edge is drawn once and the picture is the same.
  void drawOutlines(PixelWriter& writer, const IndexList& selectedFaces);
  // drawFace from the projected vertices, in one of those passes, for a face isDrawable.
  void drawOutline(PixelWriter& writer, const Face3D& face, int faceIndex, bool selectedPass);
  // Whether the edge from this corner is drawn again later in the same pass, as said above.
  bool drawnLater(int faceIndex, int corner, const Consts::Coord2D& from,
                  const Consts::Coord2D& to) const;
  // Whether every corner of the face names a vertex.
  bool isDrawable(const Face3D& face) const;
  bool inWindow(const Consts::Coord2D& at) const {
    return at.x >= 0 && at.x < windowWidth && at.y >= 0 && at.y < windowHeight;
  }

  static std::vector<BITMAP*> buttonBitmaps;

  BITMAP* bitmap = nullptr;
  float zoom = 500;
  float focusX = 0;
  float focusY = 0;
  float rotation[3] = {0, 0, 0};
  bool gridStatus = false;
  float gridStep = 50;
  bool snapToGrid = false;
  Object3D* object = nullptr;
  // Window position of each face's centre as last drawn, by face index.
  std::vector<Consts::Coord2D> faceCentres;
  std::vector<bool> faceCentreDrawn;
  std::vector<Vertex3D> viewVertices;
  // viewVertices in window pixels, for the view type of the last redraw.
  std::vector<Consts::Coord2D> windowVertices;
  // During a redraw: each face's place in the order the outlines are drawn, the first pass
  // from 0 and the second from the face count on, or -1 for a face not drawn; and the colours
  // of the passes.
  std::vector<int32_t> drawOrder;
  int edgeColor = 0, selectedEdgeColor = 0, pointColor = 0;
  int windowWidth = 0, windowHeight = 0;
  bool everyFaceInFirstPass = false;
};
