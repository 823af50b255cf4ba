// Orthographic views: conversions, snapping, drawing and the view's command codes.
#include "editor/EditWindow.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/EdUtils.h"
#include "editor/ClippedLine.h"
#include "editor/FaceEdges.h"
#include "editor/InlineMath3D.h"
#include "editor/PixelWriter.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

// Draws one orthographic view of the object into its bitmap and turns clicks and keys on the view
// into command codes. Each redraw rotates every vertex by the view's rotation and projects it into
// window pixels through zoom and focus. It then draws the axes and grid dots, face outlines,
// vertices, the 3D cursor and a row of buttons. Outlines go in two passes, unselected faces in
// face order and then selected ones over them. A shared-edge table lets an edge be skipped when a
// later face draws the same pixels. Face centres kept from the last draw serve box selection. The
// button images are static: init makes them and cleanup frees them.
std::vector<BITMAP*> EditWindow::buttonBitmaps;

// This ties the header's KEYCOMMAND values to Allegro's scancodes, so code comparing a key against
// either set gets the same answer.
static_assert(EditWindow::KEYCOMMAND_MOVE == KEY_M &&
                  EditWindow::KEYCOMMAND_ZOOM_IN == KEY_PLUS_PAD &&
                  EditWindow::KEYCOMMAND_ZOOM_OUT == KEY_MINUS_PAD &&
                  EditWindow::KEYCOMMAND_UNSELECT == KEY_U &&
                  EditWindow::KEYCOMMAND_ROTATE_LEFT == KEY_4_PAD &&
                  EditWindow::KEYCOMMAND_ROTATE_RIGHT == KEY_6_PAD &&
                  EditWindow::KEYCOMMAND_DEFAULT_VIEW == KEY_5_PAD &&
                  EditWindow::KEYCOMMAND_SHOW_HELP == KEY_F1 &&
                  EditWindow::KEYCOMMAND_ROTATE == KEY_R &&
                  EditWindow::KEYCOMMAND_DUPLICATE == KEY_D &&
                  EditWindow::KEYCOMMAND_SCALE == KEY_S && EditWindow::KEYCOMMAND_EXTRUDE == KEY_E,
              "the view's key constants are Allegro scancodes");

namespace {

// Order of the button images.
enum {
  // These index buttonBitmaps. init fills the images in exactly this order, and drawButtons picks
  // images by these names.
  IMAGE_GRID_ON,
  IMAGE_GRID_OFF,
  IMAGE_SNAP_ON,
  IMAGE_SNAP_OFF,
  IMAGE_PLUS,
  IMAGE_MINUS,
  IMAGE_MOVE,
  IMAGE_ROTATE,
  IMAGE_SCALE,
  IMAGE_CENTRE,
  IMAGE_UNSELECT,
  // This is also the number of images init makes; drawButtons draws nothing unless that many
  // exist.
  IMAGE_COUNT
};

// Float to pixel, truncating toward zero; far-away points are pinned well outside any window
// instead of overflowing the integer.
int toPixel(float value) {
  const float limit = 1e8f;
  // Written with a negation so that NaN is caught too, instead of reaching the cast. NaN and very
  // negative values both map to -1e8.
  if (!(value > -limit)) return -static_cast<int>(limit);
  if (value > limit) return static_cast<int>(limit);
  // For example, 12.9 becomes 12 and -0.7 becomes 0, so a point just left of the window lands on
  // column 0.
  return static_cast<int>(value);
}

const Color CURSOR_COLOR(255, 64, 32);

// Edges up to this many pixels long are drawn again rather than looked up in the table.
const int SHORT_EDGE = 8;

// The three views show one object, so one table of shared edges serves them all.
FaceEdges sharedEdges;

// Whether Allegro's line() sets the same pixels drawn from either end: it does unless its
// error term meets zero on the way, which happens exactly when the longer side has more
// factors of two than the shorter one (and the shorter is not zero).
bool drawnAlikeBothWays(const Consts::Coord2D& a, const Consts::Coord2D& b) {
  // along & -along isolates the lowest set bit. With dx=12 and dy=6 the test is 4 > 2, so the two
  // directions differ. With dx=10 and dy=4 it is 2 <= 4, so they match.
  const long dx = std::labs(static_cast<long>(b.x) - a.x);
  const long dy = std::labs(static_cast<long>(b.y) - a.y);
  const long along = dx >= dy ? dx : dy, across = dx >= dy ? dy : dx;
  return across == 0 || (along & -along) <= (across & -across);
}

}  // namespace

int EditWindow::init() {
  // If the images are already built, a second init keeps the existing ones.
  if (!buttonBitmaps.empty()) return 0;
  const struct {
    const char* label;
    bool on;
  } images[IMAGE_COUNT] = {{"#", true},  {"#", false}, {"G", true},  {"G", false},
                           {"+", false}, {"-", false}, {"M", false}, {"R", false},
                           {"S", false}, {"C", false}, {"U", false}};
  for (const auto& image : images) {
    BITMAP* button = create_bitmap(10, 10);
    if (!button) {
      // A failed bitmap frees the ones already made, so buttonBitmaps ends up either full or empty
      // and drawButtons stays silent.
      cleanup();
      return 1;
    }
    // Each image is a 10x10 raised button: light top and left edges, dark bottom and right edges,
    // and a yellow label when on.
    clear_to_color(button, makecol(120, 120, 120));
    int light = makecol(200, 200, 200), dark = makecol(80, 80, 80);
    vline(button, 0, 0, 9, light);
    hline(button, 0, 0, 9, light);
    vline(button, 9, 0, 9, dark);
    hline(button, 1, 9, 9, dark);
    int label = image.on ? makecol(200, 200, 0) : makecol(200, 200, 200);
    textout_ex(button, font, image.label, 1, 1, label, -1);
    buttonBitmaps.push_back(button);
  }
  return 0;
}

void EditWindow::cleanup() {
  for (BITMAP* button : buttonBitmaps) destroy_bitmap(button);
  buttonBitmaps.clear();
}

void EditWindow::setZoom(float newZoom) {
  // The value is clamped to MIN_ZOOM..MAX_ZOOM. zoom is the world width shown across the bitmap,
  // as getWorldX uses it.
  zoom = newZoom < MIN_ZOOM ? MIN_ZOOM : (newZoom > MAX_ZOOM ? MAX_ZOOM : newZoom);
}

void EditWindow::setFocusPoint(float x, float y) {
  focusX = x;
  focusY = y;
}

void EditWindow::getFocusPoint(float& x, float& y) const {
  x = focusX;
  y = focusY;
}

void EditWindow::setGridStep(int step) {
  // The step is held as a float in the range 1..200 world units. For example, 0 becomes 1 and 500
  // becomes 200.
  gridStep = static_cast<float>(step < 1 ? 1 : (step > 200 ? 200 : step));
}

void EditWindow::setRotation(float x, float y, float z) {
  rotation[0] = x;
  rotation[1] = y;
  rotation[2] = z;
}

void EditWindow::getRotation(float* x, float* y, float* z) const {
  if (x) *x = rotation[0];
  if (y) *y = rotation[1];
  if (z) *z = rotation[2];
}

bool EditWindow::isRotated(int viewType) const {
  // View type 0 reads the z angle, and every other type reads y. An angle within half a unit of
  // zero counts as unrotated.
  float angle = viewType == 0 ? rotation[2] : rotation[1];
  return angle < -0.5f || angle > 0.5f;
}

float EditWindow::getWorldX(int windowX) const {
  // This is the inverse of getScreenX. With w=383, zoom=100 and focusX=0, pixel 0 maps to -50 and
  // pixel 383 to +50.
  return static_cast<float>(windowX) / bitmap->w * zoom - zoom / 2 + focusX;
}

float EditWindow::getWorldY(int windowY) const {
  return static_cast<float>(windowY) / bitmap->h * zoom - zoom / 2 + focusY;
}

int EditWindow::getScreenX(float x) const {
  // focusX lands in the middle of the bitmap and focusX+zoom/2 at its right edge, w. The result
  // passes through toPixel, so far points stay in int range.
  return toPixel(bitmap->w * ((x - focusX + zoom / 2) / zoom));
}

int EditWindow::getScreenY(float y) const {
  return toPixel(bitmap->h * ((y - focusY + zoom / 2) / zoom));
}

void EditWindow::getSnapToGridCoords(float x, float y, float* outX, float* outY) const {
  // Rounds half away from zero to the nearest step. With gridStep 20, 29 becomes 20, 31 becomes 40
  // and -31 becomes -40.
  auto snap = [this](float v) {
    if (!snapToGrid) return v;
    if (v == 0) return 0.0f;
    float sign = v / std::fabs(v);
    // Adding +0 turns the -0 of a small negative value into 0, which is shown and saved
    // without a sign.
    float snapped = std::trunc((v + sign * gridStep / 2) / gridStep) * gridStep + 0.0f;
    // Results beyond ±50000 fall back to 0 rather than keeping the snapped value.
    return (snapped < -50000 || snapped > 50000) ? 0.0f : snapped;
  };
  *outX = snap(x);
  *outY = snap(y);
}

void EditWindow::fetchVertexData() {
  // This is rebuilt on every redraw as the view's own copy of the vertices, rotated by the view's
  // rotation. Every projection reads viewVertices, not the object.
  viewVertices.clear();
  faceCentres.clear();
  faceCentreDrawn.clear();
  if (!object) return;
  MATRIX_f matrix;
  get_rotation_matrix_f(&matrix, rotation[0], rotation[1], rotation[2]);
  viewVertices.reserve(object->getVertexCount());
  for (int i = 0; i < object->getVertexCount(); ++i) {
    const Vertex3D* vertex = object->getVertex(i);
    float x, y, z;
    transformPoint(matrix, vertex->x(), vertex->y(), vertex->z(), &x, &y, &z);
    viewVertices.emplace_back(x, y, z);
  }
  // Centres are reset as not drawn, and only faces drawn in this redraw get marked. Box selection
  // therefore skips faces that were not drawn.
  faceCentres.assign(object->getFaceCount(), Consts::Coord2D{0, 0});
  faceCentreDrawn.assign(object->getFaceCount(), false);
}

Consts::Coord2D EditWindow::projectPoint(float x, float y, float z, int viewType) const {
  // Each view drops one axis: 0 shows x across and z down, 1 shows x and y, and any other value
  // shows z and y.
  switch (viewType) {
    case 0:
      return {getScreenX(x), getScreenY(z)};
    case 1:
      return {getScreenX(x), getScreenY(y)};
    default:
      return {getScreenX(z), getScreenY(y)};
  }
}

Consts::Coord2D EditWindow::project(int vertexIndex, int viewType) const {
  const Vertex3D& vertex = viewVertices[vertexIndex];
  return projectPoint(vertex.x(), vertex.y(), vertex.z(), viewType);
}

void EditWindow::drawVertex(int vertexIndex, int viewType, const Color& color) {
  // An index outside the rotated vertex list draws nothing.
  if (vertexIndex < 0 || vertexIndex >= static_cast<int>(viewVertices.size())) return;
  Consts::Coord2D at = project(vertexIndex, viewType);
  int c = color.allC();
  hline(bitmap, at.x - 1, at.y, at.x + 1, c);
  vline(bitmap, at.x, at.y - 1, at.y + 1, c);
}

void EditWindow::drawFace(const Face3D* face, int faceIndex, int viewType, bool selected) {
  Consts::Coord2D corners[Face3D::MAX_CORNERS];
  int count = face->getVertexCount();
  long sumX = 0, sumY = 0;
  for (int i = 0; i < count; ++i) {
    int index = face->corner(i).index;
    // A face with any corner outside the vertex list is skipped whole, and its centre is not
    // recorded.
    if (index < 0 || index >= static_cast<int>(viewVertices.size())) return;
    corners[i] = project(index, viewType);
    sumX += corners[i].x;
    sumY += corners[i].y;
  }
  // The centre is the mean of the projected corners, truncated toward zero.
  Consts::Coord2D centre{static_cast<int32_t>(sumX / count), static_cast<int32_t>(sumY / count)};
  if (faceIndex >= 0 && faceIndex < static_cast<int>(faceCentres.size())) {
    faceCentres[faceIndex] = centre;
    faceCentreDrawn[faceIndex] = true;
  }
  int edge = (selected ? Consts::COL_FACE_EDGE_SEL : Consts::COL_FACE_EDGE).allC();
  for (int i = 0; i < count; ++i) {
    const Consts::Coord2D& from = corners[i];
    const Consts::Coord2D& to = corners[(i + 1) % count];
    ClippedLine::draw(bitmap, from.x, from.y, to.x, to.y, edge);
  }
  int point = Consts::COL_FACE_SELECT_POINT.allC();
  hline(bitmap, centre.x - 1, centre.y, centre.x + 1, point);
  vline(bitmap, centre.x, centre.y - 1, centre.y + 1, point);
}

void EditWindow::drawAxis() {
  PixelWriter writer(bitmap);
  drawAxis(writer);
}

void EditWindow::drawAxis(PixelWriter& writer) {
  int axis = Consts::COL_AXIS_COLOR.allC();
  int originX = getScreenX(0), originY = getScreenY(0);
  // Each axis line is drawn only when the origin falls on the window in that direction.
  if (originX >= 0 && originX < bitmap->w) vline(bitmap, originX, 0, bitmap->h - 1, axis);
  if (originY >= 0 && originY < bitmap->h) hline(bitmap, 0, originY, bitmap->w - 1, axis);

  // Grid dots never closer than 5 pixels: the spacing grows by powers of ten. Far from the
  // origin screen positions are capped and stop growing, so the spacing also stops once it
  // is wider than the window; at most one dot, off the window, is then left to draw.
  float spacing = gridStep;
  while (getScreenX(spacing) - getScreenX(0) <= 4 && spacing <= zoom) spacing *= 10;
  if (!gridStatus) return;

  // Dots start from the grid line at or below the focus and spread both ways by the spacing. For
  // example, with focusX=33 and gridStep 20 the base is 20, so dots stay fixed to world positions
  // as the view pans.
  float baseX = std::floor(focusX / gridStep) * gridStep;
  float baseY = std::floor(focusY / gridStep) * gridStep;
  int dot = Consts::COL_GRID_COLOR.allC();
  // i counts up while i times the spacing stays below zoom. Each direction therefore covers a full
  // view width from the base, more than the half width each side needs.
  for (int i = 0; baseX + i * spacing < baseX + zoom; ++i) {
    for (int j = 0; baseY + j * spacing < baseY + zoom; ++j) {
      for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
          // Each (i, j) gives four mirrored dots; where i or j is 0, the same pixel is written
          // twice.
          writer.pixel(getScreenX(baseX + sx * i * spacing), getScreenY(baseY + sy * j * spacing),
                       dot);
        }
      }
    }
  }
}

void EditWindow::drawButtons() {
  // Without a bitmap or a complete image set, no buttons are drawn.
  if (!bitmap || buttonBitmaps.size() != IMAGE_COUNT) return;
  const struct {
    int x, image;
  } row[] = {{10, gridStatus ? IMAGE_GRID_ON : IMAGE_GRID_OFF},
             {30, snapToGrid ? IMAGE_SNAP_ON : IMAGE_SNAP_OFF},
             {50, IMAGE_PLUS},
             {70, IMAGE_MINUS},
             {90, IMAGE_CENTRE},
             {130, IMAGE_MOVE},
             {150, IMAGE_ROTATE},
             {170, IMAGE_SCALE},
             {190, IMAGE_UNSELECT}};
  for (const auto& button : row) {
    // The buttons sit on BUTTON_ROW_Y every 20 pixels from x=10, with one empty place between the
    // centre button at 90 and move at 130.
    blit(buttonBitmaps[button.image], bitmap, 0, 0, button.x, BUTTON_ROW_Y, 10, 10);
  }
}

void EditWindow::drawCursor(const Cursor3D& cursor, int viewType) {
  Consts::Coord2D at = projectPoint(cursor.x(), cursor.y(), cursor.z(), viewType);
  int c = CURSOR_COLOR.allC();
  circle(bitmap, at.x, at.y, 10, c);
  vline(bitmap, at.x, at.y - 10, at.y - 5, c);
  vline(bitmap, at.x, at.y + 5, at.y + 10, c);
  hline(bitmap, at.x - 10, at.y, at.x - 5, c);
  hline(bitmap, at.x + 5, at.y, at.x + 10, c);
  putpixel(bitmap, at.x, at.y, c);

  char text[160];
  switch (viewType) {
    case 0:
      std::snprintf(text, sizeof text, "C: x=%f, z=%f", cursor.x(), cursor.z());
      break;
    case 1:
      std::snprintf(text, sizeof text, "C: x=%f, y=%f", cursor.x(), cursor.y());
      break;
    default:
      std::snprintf(text, sizeof text, "C: z=%f, y=%f", cursor.z(), cursor.y());
      break;
  }
  // The cursor's coordinates are printed at the top left, using the same two axes as this view's
  // projection.
  textout_ex(bitmap, font, text, 5, 5, makecol(255, 255, 255), -1);
}

void EditWindow::projectVertices(int viewType) {
  // windowVertices holds every vertex's pixel position for this view. The outline and vertex
  // drawing index it directly.
  windowVertices.resize(viewVertices.size());
  for (std::size_t i = 0; i < viewVertices.size(); ++i) {
    windowVertices[i] = project(static_cast<int>(i), viewType);
  }
}

bool EditWindow::isDrawable(const Face3D& face) const {
  for (int j = 0; j < face.getVertexCount(); ++j) {
    const int index = face.corner(j).index;
    // A face is drawable only when every corner index is a valid vertex. drawOutline relies on
    // this and makes no check of its own.
    if (index < 0 || index >= static_cast<int>(windowVertices.size())) return false;
  }
  return true;
}

bool EditWindow::drawnLater(int faceIndex, int corner, const Consts::Coord2D& from,
                            const Consts::Coord2D& to) const {
  // Each face owns MAX_CORNERS slots in the shared-edge table, one per edge, each starting at that
  // corner.
  const int32_t slot = faceIndex * Face3D::MAX_CORNERS + corner;
  const uint8_t flags = sharedEdges.flags(slot);
  const int32_t order = drawOrder[faceIndex];
  // drawOrder values below the face count are first-pass places, equal to the face's own index.
  // Values from the face count up belong to the second, selected pass.
  const int32_t secondPass = static_cast<int32_t>(drawOrder.size());
  // Drawn the other way round, the same pixels only when the edge lies wholly in the window
  // (clipping can differ by direction) and Allegro steps alike both ways.
  auto reversible = [&] { return inWindow(from) && inWindow(to) && drawnAlikeBothWays(from, to); };
  // The fast path covers a first-pass edge flagged as drawn again later. It is taken when every
  // face is in the first pass, or when the edge has exactly one partner.
  if (order < secondPass) {
    // The first pass goes in face order, the rings' order.
    if (!(flags & (FaceEdges::LATER_SAME | FaceEdges::LATER_OPPOSITE))) return false;
    if (everyFaceInFirstPass) {
      return (flags & FaceEdges::LATER_SAME) || reversible();
    }
    if (flags & FaceEdges::PAIR) {
      // The one later slot: left to it when its face is drawn in this pass.
      const int otherFace = sharedEdges.next(slot) / Face3D::MAX_CORNERS;
      // A partner that is hidden, selected or not drawable has a drawOrder other than its own
      // index. In that case the edge must be drawn now.
      if (otherFace != faceIndex && drawOrder[otherFace] != otherFace) return false;
      return (flags & FaceEdges::LATER_SAME) || reversible();
    }
  }
  // Otherwise the ring is walked, only a few steps: an edge shared by many faces is simply
  // drawn again.
  const bool reversed = flags & FaceEdges::REVERSED;
  int steps = 0;
  // At most eight steps are taken; a longer ring is cut short, and the edge is drawn here.
  for (int32_t other = sharedEdges.next(slot); other != slot && steps < 8;
       other = sharedEdges.next(other), ++steps) {
    const int otherFace = other / Face3D::MAX_CORNERS;
    const int32_t otherOrder = drawOrder[otherFace];
    // On the same face, a later corner slot counts as later. Otherwise the other face must come
    // later in drawOrder, and a first-pass face never leaves an edge to a second-pass face. A
    // drawOrder of -1 is never later.
    const bool later = otherFace == faceIndex
                           ? other > slot
                           : otherOrder > order && (order >= secondPass || otherOrder < secondPass);
    if (!later) continue;
    const bool otherReversed = sharedEdges.flags(other) & FaceEdges::REVERSED;
    // The edge is left to the later face when that face draws it in the same direction, or when
    // both directions set the same pixels.
    if (otherReversed == reversed || reversible()) return true;
  }
  return false;
}

void EditWindow::drawOutline(PixelWriter& writer, const Face3D& face, int faceIndex,
                             bool selectedPass) {
  Consts::Coord2D corners[Face3D::MAX_CORNERS];
  const int count = face.getVertexCount();
  long sumX = 0, sumY = 0;
  for (int i = 0; i < count; ++i) {
    // There is no index check here, because drawOutlines calls this only for faces that isDrawable
    // accepted.
    corners[i] = windowVertices[face.corner(i).index];
    sumX += corners[i].x;
    sumY += corners[i].y;
  }
  // Constant divisors: the same truncation toward zero without a division instruction.
  Consts::Coord2D centre =
      count == 4 ? Consts::Coord2D{static_cast<int32_t>(sumX / 4), static_cast<int32_t>(sumY / 4)}
                 : Consts::Coord2D{static_cast<int32_t>(sumX / 3), static_cast<int32_t>(sumY / 3)};
  if (faceIndex >= 0 && faceIndex < static_cast<int>(faceCentres.size())) {
    faceCentres[faceIndex] = centre;
    faceCentreDrawn[faceIndex] = true;
  }
  const int color = selectedPass ? selectedEdgeColor : edgeColor;
  for (int i = 0; i < count; ++i) {
    const Consts::Coord2D& from = corners[i];
    const Consts::Coord2D& to = corners[i + 1 == count ? 0 : i + 1];
    // An edge wholly to one side of the window draws nothing either way.
    if ((from.x < 0 && to.x < 0) || (from.y < 0 && to.y < 0) ||
        (from.x >= windowWidth && to.x >= windowWidth) ||
        (from.y >= windowHeight && to.y >= windowHeight)) {
      continue;
    }
    // A short edge costs less to draw again than to look up.
    const int along = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    // For example, an edge 8 pixels long is always drawn, while one 9 long consults the table
    // first.
    if (along > SHORT_EDGE && drawnLater(faceIndex, i, from, to)) continue;
    // With both ends inside, the writer draws the edge directly; otherwise it is clipped first.
    if (writer.contains(from.x, from.y) && writer.contains(to.x, to.y)) {
      writer.line(from.x, from.y, to.x, to.y, color);
    } else {
      ClippedLine::draw(writer, from.x, from.y, to.x, to.y, color);
    }
  }
  // The centre mark goes after the edges, so none of this face's edges covers it.
  writer.plus(centre.x, centre.y, pointColor);
}

void EditWindow::drawOutlines(PixelWriter& writer, const IndexList& selectedFaces) {
  const int faceCount = object->getFaceCount();
  // The table is refreshed from the object before any lookup. It is shared with the other views,
  // which draw the same object.
  sharedEdges.update(*object);
  // A selected face is drawn over in the second pass, edges and centre alike, so the first
  // pass leaves it out.
  drawOrder.assign(faceCount, -1);
  int place = 0;
  // place follows the selection list's order and advances even for entries that are skipped.
  for (int32_t f : selectedFaces.items()) {
    if (f >= 0 && f < faceCount && isDrawable(*object->getFace(f)))
      drawOrder[f] = faceCount + place;
    ++place;
  }
  const IndexList& hiddenFaces = EdUtils::hiddenFaces();
  // Faces that cannot be drawn are in no ring, so they do not count here.
  everyFaceInFirstPass = true;
  // A hidden or selected drawable face clears everyFaceInFirstPass, which turns off drawnLater's
  // fast path.
  for (int f = 0; f < faceCount; ++f) {
    if (!isDrawable(*object->getFace(f))) continue;
    if (drawOrder[f] < 0 && !hiddenFaces.contains(f)) {
      drawOrder[f] = f;
    } else {
      everyFaceInFirstPass = false;
    }
  }
  // The window size and colours are cached in members, so drawOutline and drawnLater read them per
  // edge without recomputing.
  windowWidth = bitmap->w;
  windowHeight = bitmap->h;
  edgeColor = Consts::COL_FACE_EDGE.allC();
  selectedEdgeColor = Consts::COL_FACE_EDGE_SEL.allC();
  pointColor = Consts::COL_FACE_SELECT_POINT.allC();
  for (int f = 0; f < faceCount; ++f) {
    // The first pass draws only faces whose drawOrder is their own index, so not hidden, not
    // selected and drawable.
    if (drawOrder[f] == f) drawOutline(writer, *object->getFace(f), f, false);
  }
  for (int32_t f : selectedFaces.items()) {
    // The second pass goes in selection-list order. A face listed twice passes this test both
    // times and is drawn twice.
    if (f >= 0 && f < faceCount && drawOrder[f] >= faceCount) {
      drawOutline(writer, *object->getFace(f), f, true);
    }
  }
}

void EditWindow::redraw(int viewType, const Cursor3D& cursor, const IndexList& selectedVertices,
                        const IndexList& selectedFaces) {
  // Order matters: vertices are fetched and projected before anything reads windowVertices, and
  // the background is cleared before the writer draws.
  fetchVertexData();
  projectVertices(viewType);
  clear_to_color(bitmap, Consts::COL_EDITOR_BG.allC());
  PixelWriter writer(bitmap);
  drawAxis(writer);
  if (object) {
    drawOutlines(writer, selectedFaces);
    const int vertex = Consts::COL_VERTEX.allC(), selectedVertex = Consts::COL_VERTEX_SEL.allC();
    const IndexList& hiddenVertices = EdUtils::hiddenVertices();
    for (std::size_t i = 0; i < windowVertices.size(); ++i) {
      // Hidden vertices are not drawn, and selected ones take the selected colour.
      if (hiddenVertices.contains(static_cast<int32_t>(i))) continue;
      const Consts::Coord2D& at = windowVertices[i];
      writer.plus(at.x, at.y,
                  selectedVertices.contains(static_cast<int32_t>(i)) ? selectedVertex : vertex);
    }
  }
  drawCursor(cursor, viewType);
  drawButtons();
  // A view whose own axis is turned gets a warning near the bottom of a 383-high area.
  if (isRotated(viewType)) {
    textout_ex(bitmap, font, "ROTATED VIEW !", 5, 372, makecol(255, 255, 255), -1);
  }
}

bool EditWindow::isInsideBox(int vertexIndex, int x1, int y1, int x2, int y2, int viewType) const {
  // Hidden vertices never count as inside. The box is inclusive and matches nothing unless x1<=x2
  // and y1<=y2.
  if (EdUtils::isHiddenVertex(vertexIndex)) return false;
  if (vertexIndex < 0 || vertexIndex >= static_cast<int>(viewVertices.size())) return false;
  Consts::Coord2D at = project(vertexIndex, viewType);
  return x1 <= at.x && at.x <= x2 && y1 <= at.y && at.y <= y2;
}

bool EditWindow::isFaceInsideBox(int faceIndex, int x1, int y1, int x2, int y2) const {
  // This uses centres from the last redraw, so a face that was not drawn then cannot be
  // box-selected.
  if (faceIndex < 0 || faceIndex >= static_cast<int>(faceCentres.size()) ||
      !faceCentreDrawn[faceIndex]) {
    return false;
  }
  const Consts::Coord2D& centre = faceCentres[faceIndex];
  return x1 <= centre.x && centre.x <= x2 && y1 <= centre.y && centre.y <= y2;
}

int EditWindow::commandFor(int action, int mouseButtons, int scancode) {
  if (action == GUI_Area::ACTION_CLICK) {
    // The left button wins when both are down, and a click with neither gives no command.
    if (mouseButtons & 1) return COMMAND_LEFT_CLICK;
    if (mouseButtons & 2) return COMMAND_RIGHT_CLICK;
    return COMMAND_NONE;
  }
  // Any other action, and any unlisted key below, gives COMMAND_NONE.
  if (action != GUI_Area::ACTION_KEYPRESS) return COMMAND_NONE;
  switch (scancode) {
    case KEY_M:
      return COMMAND_MOVE;
    case KEY_PLUS_PAD:
      return COMMAND_ZOOM_IN;
    case KEY_MINUS_PAD:
      return COMMAND_ZOOM_OUT;
    case KEY_4_PAD:
      return COMMAND_ROTATE_LEFT;
    case KEY_6_PAD:
      return COMMAND_ROTATE_RIGHT;
    case KEY_5_PAD:
      return COMMAND_DEFAULT_VIEW;
    case KEY_F1:
      return COMMAND_HELP;
    case KEY_R:
      return COMMAND_ROTATE;
    case KEY_D:
      return COMMAND_DUPLICATE;
    case KEY_S:
      return COMMAND_SCALE;
    case KEY_E:
      return COMMAND_EXTRUDE;
    default:
      return COMMAND_NONE;
  }
}

int EditWindow::proc_editwin(GUI_Area::procdata* data, GUI_Area::action what, int scancode) {
  // Allegro's mouse_b is read at call time, so the buttons held right now decide the command.
  int command = commandFor(what, mouse_b, scancode);
  // COMMAND_NONE keeps the dialog running. Any other command is left in data->result, and the
  // dialog closes so the caller can act on it.
  if (command == COMMAND_NONE) return GUI_Area::RESPONSE_OK;
  data->result = command;
  return GUI_Area::RESPONSE_EXIT;
}
