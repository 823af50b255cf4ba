// Selection, per-pass vertex transforms and construction commands on the edited object.
//
// Sections: selection; vertex transforms; adding and deleting; rearranging and mirroring;
// circle, duplicate and extrude; bulk removal.
#include "editor/Modelling.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <utility>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "editor/EditWindow.h"
#include "editor/VertexTransforms.h"
#include "model/Cursor3D.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

// The alert and message texts the commands below return; callers compare against or show these
// pointers, so the wording lives in one place.
const char* const Modelling::MSG_VERTEX_IN_FACE = "Vertex cannot be deleted. It's part of a face";
const char* const Modelling::MSG_FACE_NEEDS_3_OR_4 =
    "There must be 3 or 4 selected vertices for face";
const char* const Modelling::MSG_TWIST_NOTHING = "Cannot twist! No faces with 4 vetices selected!";
const char* const Modelling::MSG_EXTRUDE_NEEDS_2 =
    "Cannot extrude! There must only 2 selected vertices to extrude.";
const char* const Modelling::MSG_CIRCLE_RANGE = "The verticecount must be within range 5 - 25!";
const char* const Modelling::MSG_NOTHING_SELECTED = "No selected faces or vertices!";
const char* const Modelling::MSG_NORMALS_INVERTED =
    "Normals of the selected faces has been inverted";
const char* const Modelling::MSG_ALL_SHOWN = "All the hidden vertices and faces are shown";
const char* const Modelling::MSG_HID_UNSELECTED = "Hid all but selected vertices and faces";

namespace {

// View type numbers as the commands compare them; selectVerticesFromBox and insertCircle treat
// every value other than VIEW_TOP and VIEW_FRONT as VIEW_SIDE.
const int VIEW_TOP = 0;
const int VIEW_FRONT = 1;
const int VIEW_SIDE = 2;

// Swaps the whole corner records (index, texture coordinates, colour).
void swapCorners(Face3D* face, int a, int b) {
  // Both records are read before either is written, so each lands in the other's slot with its
  // texture coordinates and colour intact.
  Face3D::vtx first, second;
  face->getVertex(a, &first);
  face->getVertex(b, &second);
  face->setVertex(a, &second);
  face->setVertex(b, &first);
}

void toggle(IndexList& list, int i) {
  // A box or pick pass flips membership: i is removed when remove reports it was there, otherwise
  // added, so dragging twice over a vertex leaves it as it was.
  if (!list.remove(i)) list.add(i);
}

}  // namespace

// Only references are held, so the object, cursor and both lists must outlive this Modelling.
Modelling::Modelling(Object3D& object, Cursor3D& cursor, IndexList& selectedVertices,
                     IndexList& selectedFaces)
    : object(object),
      cursor(cursor),
      selectedVertices(selectedVertices),
      selectedFaces(selectedFaces) {}

// ---- Selection ----

void Modelling::selectVertex(int i) { selectedVertices.add(i); }
void Modelling::deselectVertex(int i) { selectedVertices.remove(i); }
bool Modelling::isSelectedVertex(int i) const { return selectedVertices.contains(i); }
void Modelling::selectFace(int i) { selectedFaces.add(i); }
void Modelling::deselectFace(int i) { selectedFaces.remove(i); }
bool Modelling::isSelectedFace(int i) const { return selectedFaces.contains(i); }

void Modelling::unselectAll() {
  selectedFaces.clear();
  selectedVertices.clear();
}

// The inner loop stops at the first unselected corner; a face with no corners keeps allSelected
// true and is added.
void Modelling::selectFaceFromVertices() {
  for (int f = 0; f < object.getFaceCount(); ++f) {
    const Face3D* face = object.getFace(f);
    bool allSelected = true;
    for (int j = 0; j < face->getVertexCount() && allSelected; ++j) {
      allSelected = selectedVertices.contains(face->corner(j).index);
    }
    if (allSelected) selectedFaces.add(f);
  }
}

void Modelling::selectFacesThatHaveVertex() {
  for (int f = 0; f < object.getFaceCount(); ++f) {
    const Face3D* face = object.getFace(f);
    for (int j = 0; j < face->getVertexCount(); ++j) {
      // One selected corner is enough; break avoids testing the rest of the face.
      if (selectedVertices.contains(face->corner(j).index)) {
        selectedFaces.add(f);
        break;
      }
    }
  }
}

void Modelling::selectVerticesFromBox(const EditWindow& view, int x1, int y1, int x2, int y2,
                                      int viewType) {
  // Normalised before the loop so isInsideBox only ever sees 0, 1 or 2.
  if (viewType != VIEW_TOP && viewType != VIEW_FRONT) viewType = VIEW_SIDE;
  for (int i = 0; i < object.getVertexCount(); ++i) {
    // Hidden vertices are never toggled, so a box drawn over them leaves their selection state
    // unchanged.
    if (!EdUtils::isHiddenVertex(i) && view.isInsideBox(i, x1, y1, x2, y2, viewType)) {
      toggle(selectedVertices, i);
    }
  }
  // Faces are only added here, never removed, so toggling vertices off leaves previously selected
  // faces selected.
  selectFaceFromVertices();
}

void Modelling::selectFacesFromBox(const EditWindow& view, int x1, int y1, int x2, int y2) {
  for (int f = 0; f < object.getFaceCount(); ++f) {
    if (!EdUtils::isHiddenFace(f) && view.isFaceInsideBox(f, x1, y1, x2, y2)) {
      toggle(selectedFaces, f);
    }
  }
}

void Modelling::selectVerticesWhere(const std::function<bool(int vertexIndex)>& inside,
                                    bool facesThatHaveVertex) {
  for (int i = 0; i < object.getVertexCount(); ++i) {
    if (!EdUtils::isHiddenVertex(i) && inside(i)) toggle(selectedVertices, i);
  }
  // Picks the face rule after all vertices are toggled, so faces see the final vertex selection.
  if (facesThatHaveVertex) {
    selectFacesThatHaveVertex();
  } else {
    selectFaceFromVertices();
  }
}

// ---- Vertex transforms ----

template <typename Change>
void Modelling::forEachSelectedVertex(Change change) {
  for (int32_t i : selectedVertices.items()) {
    Vertex3D* vertex = object.getVertex(i);
    // Selection entries for which getVertex gives null are skipped rather than dereferenced.
    if (vertex) change(vertex);
  }
}

void Modelling::moveSelectedVertices(int viewType, float dx, float dy) {
  forEachSelectedVertex(
      [&](Vertex3D* vertex) { VertexTransforms::moveInView(viewType, dx, dy, vertex); });
}

void Modelling::snapSelectedVertices(const EditWindow& view, int viewType) {
  forEachSelectedVertex(
      [&](Vertex3D* vertex) { VertexTransforms::snapInView(view, viewType, vertex); });
}

void Modelling::rotateSelectedVertices(int viewType, float angle, const Vertex3D& pivot) {
  // The rotation is built once per pass and shared by every vertex, not rebuilt per vertex.
  const ViewRotation rotation(viewType, angle);
  forEachSelectedVertex([&](Vertex3D* vertex) { rotation.apply(pivot, vertex); });
}

void Modelling::scaleSelectedVertices(int viewType, float factor, const Vertex3D& pivot) {
  forEachSelectedVertex(
      [&](Vertex3D* vertex) { VertexTransforms::scaleInView(viewType, factor, pivot, vertex); });
}

Vertex3D Modelling::cursorPosition() const { return Vertex3D(cursor.x(), cursor.y(), cursor.z()); }

// ---- Adding and deleting ----

void Modelling::addVertex() {
  const Vertex3D vertex = cursorPosition();
  // addVertex's result less one is taken as the index of the vertex just appended.
  const int index = object.addVertex(&vertex) - 1;
  selectedVertices.clear();
  selectedVertices.add(index);
}

std::string Modelling::delVertex() {
  // A copy is taken because the selection is emptied next; removeVertices then renumbers an empty
  // list.
  std::vector<int32_t> order = selectedVertices.items();
  selectedVertices.clear();
  // Highest index first. Example: selection {2, 5, 7} with vertex 5 in a face: 7 is marked, 5
  // stops the walk with the alert, and 2 is never reached and stays.
  std::sort(order.begin(), order.end(), std::greater<int32_t>());

  const int count = object.getVertexCount();
  // used marks every vertex some face corner names, computed once before any removal; out-of-range
  // corner indices are ignored.
  std::vector<bool> used(count, false);
  for (int f = 0; f < object.getFaceCount(); ++f) {
    const Face3D* face = object.getFace(f);
    for (int j = 0; j < face->getVertexCount(); ++j) {
      const int index = face->corner(j).index;
      if (index >= 0 && index < count) used[index] = true;
    }
  }

  // Deleting a vertex never changes which of the others faces use, so the walk from the
  // top can be decided first and carried out in one pass.
  std::vector<bool> remove(count, false);
  bool anyRemoved = false;
  std::string alert;
  for (int32_t i : order) {
    if (i < 0 || i >= count) continue;  // names nothing; nothing to delete
    if (used[i]) {
      alert = MSG_VERTEX_IN_FACE;
      break;
    }
    remove[i] = true;
    anyRemoved = true;
  }
  // All marked vertices go in one rebuild; nothing changes when the first vertex in the walk is
  // used.
  if (anyRemoved) removeVertices(remove);
  return alert;
}

std::string Modelling::makeFace() {
  const int count = selectedVertices.size();
  if (count != 3 && count != 4) return MSG_FACE_NEEDS_3_OR_4;
  // A reference into the selection, read fully by addFace before unselectAll clears that list.
  const std::vector<int32_t>& corners = selectedVertices.items();
  Face3D* face = count == 3 ? object.addFace(corners[0], corners[1], corners[2])
                            : object.addFace(corners[0], corners[1], corners[2], corners[3]);
  // The face colour and each corner's colour are both set, so corners carry the default too.
  face->setColor(Consts::COL_DEFAULT_FACECOL);
  for (int j = 0; j < count; ++j) {
    Face3D::vtx corner;
    face->getVertex(j, &corner);
    corner.color = Consts::COL_DEFAULT_FACECOL;
    face->setVertex(j, &corner);
  }
  unselectAll();
  // The new face was appended, so its index is the face count less one.
  selectedFaces.add(object.getFaceCount() - 1);
  return "";
}

void Modelling::delFace() {
  if (selectedFaces.empty()) return;
  std::vector<bool> remove(object.getFaceCount(), false);
  for (int32_t f : selectedFaces.items()) {
    // Out-of-range entries are ignored; the selection is cleared before removeFaces so its
    // renumber sees an empty list.
    if (f >= 0 && f < object.getFaceCount()) remove[f] = true;
  }
  selectedFaces.clear();
  removeFaces(remove);
}

std::string Modelling::deleteFacesOrVertices() {
  // With any face selected only faces are deleted, and the vertex selection is left untouched.
  if (!selectedFaces.empty()) {
    delFace();
    return "";
  }
  if (!selectedVertices.empty()) return delVertex();
  return "";
}

// ---- Rearranging and mirroring ----

void Modelling::centerObject() {
  const int count = object.getVertexCount();
  if (count == 0) return;
  // Double sums keep the mean exact enough for objects of many vertices.
  double sumX = 0, sumY = 0, sumZ = 0;
  for (int i = 0; i < count; ++i) {
    const Vertex3D* vertex = object.getVertex(i);
    sumX += vertex->x();
    sumY += vertex->y();
    sumZ += vertex->z();
  }
  // Example: vertices at x 0 and 4 with the cursor at x 10 give a mean of 2, so the object moves
  // by 8 and the mean lands on 10.
  object.translate(static_cast<float>(cursor.x() - sumX / count),
                   static_cast<float>(cursor.y() - sumY / count),
                   static_cast<float>(cursor.z() - sumZ / count));
}

std::string Modelling::twistFace(int slotA, int slotB) {
  if (selectedFaces.empty()) return MSG_TWIST_NOTHING;
  const bool validSlots = slotA >= 0 && slotA < 4 && slotB >= 0 && slotB < 4;
  // Bad slots return no alert and change nothing; the empty-selection check comes first so its
  // alert still shows.
  if (!validSlots) return "";
  for (int32_t f : selectedFaces.items()) {
    Face3D* face = object.getFace(f);
    // Triangles and faces missing from the object are passed over.
    if (face && face->getVertexCount() == 4) swapCorners(face, slotA, slotB);
  }
  return "";
}

std::string Modelling::invertNormal(bool report) {
  if (selectedFaces.empty()) return "";
  for (int32_t f : selectedFaces.items()) {
    Face3D* face = object.getFace(f);
    if (!face) continue;
    // Triangle 0,1,2 becomes 0,2,1; any other count swaps 1 and 3, so quad 0,1,2,3 becomes
    // 0,3,2,1.
    if (face->getVertexCount() == 3) {
      swapCorners(face, 1, 2);
    } else {
      swapCorners(face, 1, 3);
    }
  }
  return report ? MSG_NORMALS_INVERTED : "";
}

std::string Modelling::hideFacesAndVertices(std::string& message) {
  // Acts as a toggle: anything hidden means this call only shows everything, whatever is selected.
  if (EdUtils::getHiddenVerticesCount() > 0 || EdUtils::getHiddenFacesCount() > 0) {
    EdUtils::clearHiddenVertices();
    EdUtils::clearHiddenFaces();
    message = MSG_ALL_SHOWN;
    return "";
  }
  // Refused with the alert, leaving message untouched, when there is nothing to keep visible.
  if (selectedFaces.empty() && selectedVertices.empty()) return MSG_NOTHING_SELECTED;
  for (int f = 0; f < object.getFaceCount(); ++f) {
    if (!selectedFaces.contains(f)) EdUtils::hideFace(f);
  }
  for (int i = 0; i < object.getVertexCount(); ++i) {
    if (!selectedVertices.contains(i)) EdUtils::hideVertex(i);
  }
  message = MSG_HID_UNSELECTED;
  return "";
}

Vector3D Modelling::camFocusAtCursor() const {
  return Vector3D(cursor.x(), cursor.y(), cursor.z());
}

namespace {
// Negates one coordinate; adding 0 turns -0 into 0, so the file never shows "-0".
void flipVertices(Object3D& object, int axis) {
  for (int i = 0; i < object.getVertexCount(); ++i) {
    Vertex3D* vertex = object.getVertex(i);
    float coords[3] = {vertex->x(), vertex->y(), vertex->z()};
    // Example: a vertex with z = 2 flipped on axis 2 gets z = -2; z = 0 stays +0.
    coords[axis] = -coords[axis] + 0.0f;
    vertex->setCoords(coords[0], coords[1], coords[2]);
  }
}
}  // namespace

void Modelling::flipAxisX() { flipVertices(object, 0); }
void Modelling::flipAxisY() { flipVertices(object, 1); }
void Modelling::flipAxisZ() { flipVertices(object, 2); }

// ---- Circle, duplicate and extrude ----

int Modelling::circleCount(const std::string& text) {
  // strtol skips leading spaces and stops at the first non-digit, so "12abc" gives 12 and "abc"
  // gives 0; values beyond int are clamped, which the range check then refuses.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

std::string Modelling::insertCircleFromText(const std::string& text, int viewType, float zoom) {
  const int count = circleCount(text);
  if (count < CIRCLE_MIN || count > CIRCLE_MAX) return MSG_CIRCLE_RANGE;
  insertCircle(count, viewType, zoom);
  return "";
}

void Modelling::insertCircle(int count, int viewType, float zoom) {
  // Zero or negative counts add nothing and leave the selection as it was.
  if (count <= 0) return;
  if (viewType != VIEW_TOP && viewType != VIEW_FRONT) viewType = VIEW_SIDE;
  // Example: zoom 40 gives radius 10.
  const float radius = zoom / 4;
  selectedVertices.clear();
  for (int k = 0; k < count; ++k) {
    // Angles step evenly by 256 / count from 0; with count 8 they are 0, 32, 64 and so on up to
    // 224.
    const float angle = k * 256.0f / count;
    float x = 0, y = 0, z = 0;
    if (viewType == VIEW_SIDE) {
      // The side view starts the offset on y, the other views on x, before it is rotated in the
      // view's plane.
      y = radius;
    } else {
      x = radius;
    }
    ViewRotation(viewType, angle).applyToOffset(&x, &y, &z);
    const Vertex3D vertex(x + cursor.x(), y + cursor.y(), z + cursor.z());
    // Each new vertex is added to the selection as it is created, so the selection lists them in
    // circle order.
    selectedVertices.add(object.addVertex(&vertex) - 1);
  }
}

void Modelling::duplicateSelectedFaces() {
  if (selectedFaces.empty()) return;
  const int vertexCount = object.getVertexCount();
  // Faces naming a missing vertex cannot be copied faithfully; they are left out.
  std::vector<int32_t> sources;
  for (int32_t f : selectedFaces.items()) {
    const Face3D* face = object.getFace(f);
    if (!face) continue;
    bool valid = true;
    for (int j = 0; j < face->getVertexCount(); ++j) {
      const int index = face->corner(j).index;
      // One missing corner vertex rules out the whole face.
      valid = valid && index >= 0 && index < vertexCount;
    }
    if (valid) sources.push_back(f);
  }

  // The selection is refilled with the source faces' corner vertices, which decides which vertices
  // are copied.
  selectedVertices.clear();
  for (int32_t f : sources) {
    const Face3D* face = object.getFace(f);
    for (int j = 0; j < face->getVertexCount(); ++j) selectedVertices.add(face->corner(j).index);
  }
  const std::vector<int32_t> originals = selectedVertices.items();
  std::unordered_map<int32_t, int32_t> copyOf;
  copyOf.reserve(originals.size());
  for (int32_t i : originals) {
    const Vertex3D copy = *object.getVertex(i);
    // copyOf maps an original index to its copy's index; faces that shared an original vertex
    // share the copy recorded for it.
    copyOf[i] = object.addVertex(&copy) - 1;
  }
  for (int32_t f : sources) {
    // The whole face is copied, colour and texture coordinates included, and only the corner
    // indices are rewritten.
    Face3D copy = *object.getFace(f);
    for (int j = 0; j < copy.getVertexCount(); ++j) {
      Face3D::vtx corner;
      copy.getVertex(j, &corner);
      corner.index = copyOf[corner.index];
      copy.setVertex(j, &corner);
    }
    *object.addFace() = copy;
  }

  // The copies become the vertex selection, and selectFaceFromVertices then picks the new faces,
  // whose corners are all copies.
  unselectAll();
  for (int32_t i : originals) selectedVertices.add(copyOf[i]);
  selectFaceFromVertices();
}

std::string Modelling::extrudeFace() {
  if (selectedVertices.size() != 2) return MSG_EXTRUDE_NEEDS_2;
  const int32_t a = selectedVertices.at(0);
  const int32_t b = selectedVertices.at(1);
  if (!object.getVertex(a) || !object.getVertex(b)) return MSG_EXTRUDE_NEEDS_2;
  const Vertex3D copyOfA = *object.getVertex(a);
  const Vertex3D copyOfB = *object.getVertex(b);
  // Example: with 10 vertices, a = 3 and b = 8 give newA = 10 and newB = 11, and the quad 3, 10,
  // 11, 8.
  const int32_t newA = object.addVertex(&copyOfA) - 1;
  const int32_t newB = object.addVertex(&copyOfB) - 1;

  selectedVertices.clear();
  for (int32_t i : {a, newA, newB, b}) selectedVertices.add(i);
  // Four vertices are selected, so makeFace always succeeds here; it clears the vertex selection,
  // which the next two lines refill.
  makeFace();  // the quad a, a', b', b; leaves it the only selected face
  selectedVertices.add(newA);
  selectedVertices.add(newB);
  return "";
}

// ---- Bulk removal ----

void Modelling::removeVertices(const std::vector<bool>& remove) {
  const int count = object.getVertexCount();
  std::vector<int32_t> newIndex(count);
  int kept = 0;
  // Example: 5 vertices with 1 and 3 removed give newIndex [0, -1, 1, -1, 2] and removedCount 2.
  for (int i = 0; i < count; ++i) newIndex[i] = remove[i] ? -1 : kept++;
  const int removedCount = count - kept;

  // Rebuilding the lists once costs O(vertices + faces); removing one vertex at a time would
  // renumber every face once per vertex.
  Object3D rebuilt;
  for (int i = 0; i < count; ++i) {
    if (!remove[i]) rebuilt.addVertex(object.getVertex(i));
  }
  for (int f = 0; f < object.getFaceCount(); ++f) {
    Face3D face = *object.getFace(f);
    for (int j = 0; j < face.getVertexCount(); ++j) {
      Face3D::vtx corner;
      face.getVertex(j, &corner);
      // Corners on removed vertices cannot occur (the caller removes only unused ones);
      // indices beyond the list shift as single removals would shift them.
      if (corner.index >= 0 && corner.index < count && newIndex[corner.index] >= 0) {
        corner.index = newIndex[corner.index];
      } else if (corner.index >= count) {
        // With the example above a corner naming 7 becomes 5, as two single removals below it
        // would have made it.
        corner.index -= removedCount;
      }
      face.setVertex(j, &corner);
    }
    *rebuilt.addFace() = face;
  }
  // The rebuilt object replaces the old one wholesale; the hidden set and selection are then
  // renumbered with the same map.
  object = std::move(rebuilt);

  EdUtils::renumberHiddenVertices(newIndex);
  selectedVertices.renumber(newIndex);
}

void Modelling::removeFaces(const std::vector<bool>& remove) {
  const int count = object.getFaceCount();
  std::vector<int32_t> newIndex(count);
  int kept = 0;
  for (int f = 0; f < count; ++f) {
    if (remove[f]) {
      newIndex[f] = -1;
      continue;
    }
    // Faces are compacted forward in place. Example: 4 faces with 1 removed copy face 2 to slot 1
    // and 3 to slot 2, giving newIndex [0, -1, 1, 2].
    if (kept != f) *object.getFace(kept) = *object.getFace(f);
    newIndex[f] = kept++;
  }
  // Removing from the end moves nothing.
  for (int f = count - 1; f >= kept; --f) object.remFace(f);

  // Hidden and selected face indices follow the same map, so the removed ones drop out and the
  // rest keep their faces.
  EdUtils::renumberHiddenFaces(newIndex);
  selectedFaces.renumber(newIndex);
}
