// The modelling logic behind the editor's commands: picking vertices and faces into the two
// selection lists, applying one pass of a vertex transform to the selected vertices, and the
// construction commands that add, delete, rearrange, mirror and hide geometry. It never reads
// the mouse or draws: the editor runs the loops and shows the texts returned here.
//
// It works on the edited object, the 3D cursor, the two selection lists and the hidden sets
// (EdUtils), all owned elsewhere. Invariant kept by every operation: each face corner,
// selection entry and hidden entry names an existing vertex or face.
//
// Operations that can refuse return the text for the alert box, empty when there is nothing
// to show. View types and axes are those of EditWindow.h (3 is the perspective view).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/Vector3D.h"
#include "model/Vertex3D.h"

class Cursor3D;
class EditWindow;
class IndexList;
class Object3D;

class Modelling {
 public:
  static const char* const MSG_VERTEX_IN_FACE;
  static const char* const MSG_FACE_NEEDS_3_OR_4;
  static const char* const MSG_TWIST_NOTHING;
  static const char* const MSG_EXTRUDE_NEEDS_2;
  static const char* const MSG_CIRCLE_RANGE;
  static const char* const MSG_NOTHING_SELECTED;
  static const char* const MSG_NORMALS_INVERTED;
  static const char* const MSG_ALL_SHOWN;
  static const char* const MSG_HID_UNSELECTED;

  static const int CIRCLE_MIN = 5;
  static const int CIRCLE_MAX = 25;

  Modelling(Object3D& object, Cursor3D& cursor, IndexList& selectedVertices,
            IndexList& selectedFaces);

  // ---- Selection ----
  // Membership is O(1); deselecting keeps the order of the rest.
  void selectVertex(int i);
  void deselectVertex(int i);
  bool isSelectedVertex(int i) const;
  void selectFace(int i);
  void deselectFace(int i);
  bool isSelectedFace(int i) const;
  // Empties the face list, then the vertex list.
  void unselectAll();
  // Adds, in face order, every face whose used corners are all selected vertices.
  void selectFaceFromVertices();
  // Adds, in face order, every face with at least one selected corner vertex.
  void selectFacesThatHaveVertex();
  // Toggles every vertex that is not hidden and lies inside the window box (inclusive) of an
  // orthographic view, as the view last fetched it (so rotated where the view is rotated);
  // then selectFaceFromVertices. viewType other than 0 and 1 counts as 2.
  void selectVerticesFromBox(const EditWindow& view, int x1, int y1, int x2, int y2, int viewType);
  // Toggles every face that is not hidden whose centre, as last drawn by the view, lies
  // inside the box.
  void selectFacesFromBox(const EditWindow& view, int x1, int y1, int x2, int y2);
  // The perspective view's pick: toggles every vertex that is not hidden and for which
  // `inside` holds, then selects faces by all their vertices, or with facesThatHaveVertex
  // (left control held) by any of them.
  void selectVerticesWhere(const std::function<bool(int vertexIndex)>& inside,
                           bool facesThatHaveVertex);

  // ---- Vertex transforms: one pass each, on the selected vertices ----
  // The offsets along the view's window axes (MoveDrag::step gives them).
  void moveSelectedVertices(int viewType, float dx, float dy);
  // After a move: snaps the two view coordinates with the view's grid when snapping is on.
  void snapSelectedVertices(const EditWindow& view, int viewType);
  // About the axis perpendicular to the view, through the pivot (the cursor at the start).
  void rotateSelectedVertices(int viewType, float angle, const Vertex3D& pivot);
  // In the view's two axes, or all three for the perspective view.
  void scaleSelectedVertices(int viewType, float factor, const Vertex3D& pivot);
  // The cursor's position, the pivot to take at the start of a rotation or scaling.
  Vertex3D cursorPosition() const;

  // ---- Construction ----
  // A vertex at the cursor, then the only selected vertex.
  void addVertex();
  // Deletes the selected vertices from the highest index down, stopping at the first one a
  // face uses (the ones above it stay deleted); empties the vertex selection.
  std::string delVertex();
  // A triangle or quad on the 3 or 4 selected vertices in selection order, in the default
  // face colour; then the only selection. Refused (nothing changes) for other counts.
  std::string makeFace();
  // Deletes the selected faces (their vertices stay) and empties the face selection.
  void delFace();
  // The delete key: faces when any is selected, else vertices.
  std::string deleteFacesOrVertices();
  // Moves the object so that the mean of its vertices lands on the cursor.
  void centerObject();
  // Swaps the whole corner records in slots a and b of every selected quad.
  std::string twistFace(int slotA, int slotB);
  // Reverses the winding of every selected face, corner 0 staying in place; with report,
  // gives the confirmation when some face was selected.
  std::string invertNormal(bool report);
  // Shows everything when anything is hidden, else hides everything not selected. Sets the
  // editor's one-shot message when it did either.
  std::string hideFacesAndVertices(std::string& message);
  // The perspective camera's new focus: the cursor.
  Vector3D camFocusAtCursor() const;
  // Mirror the object through world 0 along one axis; windings are kept.
  void flipAxisX();
  void flipAxisY();
  void flipAxisZ();
  // The count typed in the circle screen, read as atoi does (0 for text that is no number),
  // without overflow.
  static int circleCount(const std::string& text);
  // Refuses counts outside 5..25; otherwise inserts the circle in the view of that type,
  // whose zoom is given. The editor then returns to the main screen and scales.
  std::string insertCircleFromText(const std::string& text, int viewType, float zoom);
  // count vertices on a circle of radius zoom / 4 round the cursor, in the plane of the view,
  // the first on the view's x axis (side view: y axis); they become the vertex selection.
  void insertCircle(int count, int viewType, float zoom);
  // Copies the selected faces and their vertices; the copies become both selections.
  void duplicateSelectedFaces();
  // From the two selected vertices a and b: copies a', b' and the quad a, a', b', b, which
  // becomes the face selection; the vertex selection becomes a', b'. The editor then moves.
  std::string extrudeFace();

 private:
  // Removes the vertices with remove[i] set in one pass, renumbering faces and hidden set.
  void removeVertices(const std::vector<bool>& remove);
  void removeFaces(const std::vector<bool>& remove);
  template <typename Change>
  void forEachSelectedVertex(Change change);

  Object3D& object;
  Cursor3D& cursor;
  IndexList& selectedVertices;
  IndexList& selectedFaces;
};
