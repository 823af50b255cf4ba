// The perspective view: camera placement, rendering through Allegro's z-buffered rasteriser,
// overlays, picking and the camera arithmetic of a drag. Axis conventions are in the header.
#include "editor/PerspectWindow.h"

#include <allegro.h>

#include <cmath>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "editor/ClippedLine.h"
#include "editor/InlineMath3D.h"
#include "editor/PixelWriter.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

static_assert(PerspectWindow::KEYCOMMAND_FULLSCREEN == KEY_F12 &&
                  PerspectWindow::KEYCOMMAND_UNSELECT == KEY_U &&
                  PerspectWindow::KEYCOMMAND_HELP == KEY_F1 &&
                  PerspectWindow::KEYCOMMAND_SCALE == KEY_S &&
                  PerspectWindow::KEYCOMMAND_LIGHT == KEY_L,
              "the view's key constants are Allegro scancodes");

const float PerspectWindow::AXIS_COORDS[6][3] = {{-500, 0, 0}, {500, 0, 0},  {0, -500, 0},
                                                 {0, 500, 0},  {0, 0, -500}, {0, 0, 500}};

namespace {

// The near plane of the view volume; nothing closer to the camera is drawn.
const float NEAR_Z = 1.0f;

// Clipping a quad against the five planes of the view volume adds at most one corner per
// plane; Allegro asks for room for count * 1.5^5 corners, which this covers with margin.
const int MAX_CLIPPED_CORNERS = 64;

// The full-screen layout's label.
const int LABEL_LEFT = 10, LABEL_TOP = 10, LABEL_RIGHT = 140, LABEL_BOTTOM = 26;

// Which planes of the view volume a camera-space point lies outside of.
int outcode(float x, float y, float z) {
  int code = 0;
  if (-z > x) {
    code |= 1;
  } else if (x > z) {
    code |= 2;
  }
  if (-z > y) {
    code |= 4;
  } else if (y > z) {
    code |= 8;
  }
  if (z < NEAR_Z) code |= 16;
  return code;
}

// Float to pixel, truncating toward zero; far-away or undefined positions are pinned well
// outside any buffer instead of overflowing the integer.
int toPixel(float value) {
  const float limit = 1e8f;
  if (!(value > -limit)) return -static_cast<int>(limit);
  if (value > limit) return static_cast<int>(limit);
  return static_cast<int>(value);
}

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

int rgbTriplet(const Color& color) { return color.r() << 16 | color.g() << 8 | color.b(); }

bool isFinite(const Vertex3D& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// Working room of Allegro's clipper; the clipped corners are reached through `out`.
struct ClipSpace {
  V3D_f corners[MAX_CLIPPED_CORNERS];
  V3D_f scratch[MAX_CLIPPED_CORNERS];
  V3D_f* out[MAX_CLIPPED_CORNERS];
  V3D_f* scratchPointers[MAX_CLIPPED_CORNERS];
  int flags[MAX_CLIPPED_CORNERS];
};

// Cuts a face's camera-space corners to the view volume (near plane z = 1, no far plane);
// returns the new corner count, the corners in space.out. `colors` are the corners' colours
// as drawn, read for Gouraud faces only.
int clipToViewVolume(int type, const Color colors[], V3D_f corners[], int count, int flatColor,
                     ClipSpace& space) {
  const V3D_f* input[Face3D::MAX_CORNERS];
  for (int i = 0; i < count; ++i) input[i] = &corners[i];
  for (int i = 0; i < MAX_CLIPPED_CORNERS; ++i) {
    space.out[i] = &space.corners[i];
    space.scratchPointers[i] = &space.scratch[i];
  }
  // Allegro clips Gouraud colours in the colour depth of `screen` (and crashes without one);
  // as plain RGB triplets they clip the same in any depth and are converted after.
  int clipType = type;
  if (type == POLYTYPE_GCOL) {
    clipType = POLYTYPE_GRGB;
    for (int i = 0; i < count; ++i) corners[i].c = rgbTriplet(colors[i]);
  }
  // Equal near and far limits: no far plane.
  int clippedCount = clip3d_f(clipType, NEAR_Z, NEAR_Z, count, input, space.out,
                              space.scratchPointers, space.flags);
  for (int i = 0; i < clippedCount; ++i) {
    V3D_f* corner = space.out[i];
    if (type == POLYTYPE_GCOL) {
      corner->c = makecol((corner->c >> 16) & 255, (corner->c >> 8) & 255, corner->c & 255);
    } else if (type == POLYTYPE_FLAT) {
      corner->c = flatColor;  // corners made by clipping carry no colour of their own
    }
  }
  return clippedCount;
}

}  // namespace

PerspectWindow::~PerspectWindow() { cleanup(); }

void PerspectWindow::setBuffer(BITMAP* newBuffer) {
  cleanup();
  buffer = newBuffer;
  projectionScaleX = projectionScaleY = projectionOffsetX = projectionOffsetY = 0;
  if (!buffer) return;
  set_projection_viewport(0, 0, buffer->w, buffer->h);
  // The same numbers Allegro keeps for persp_project_f (halves rounded down).
  projectionScaleX = projectionOffsetX = static_cast<float>(buffer->w / 2);
  projectionScaleY = projectionOffsetY = static_cast<float>(buffer->h / 2);
  zbuffer = create_zbuffer(buffer);
  if (zbuffer) set_zbuffer(zbuffer);
}

void PerspectWindow::cleanup() {
  if (!zbuffer) return;
  destroy_zbuffer(zbuffer);  // also unsets it when it is Allegro's current one
  zbuffer = nullptr;
}

void PerspectWindow::setRotation(float x, float y, float z) {
  rotation[0] = x;
  rotation[1] = y;
  rotation[2] = z;
}

void PerspectWindow::getRotation(float* x, float* y, float* z) const {
  if (x) *x = rotation[0];
  if (y) *y = rotation[1];
  if (z) *z = rotation[2];
}

void PerspectWindow::setDistance(float newDistance) {
  distance = newDistance < MIN_DISTANCE ? MIN_DISTANCE
                                        : (newDistance > MAX_DISTANCE ? MAX_DISTANCE : newDistance);
}

void PerspectWindow::setCamFocus(float x, float y, float z) {
  camFocus[0] = x;
  camFocus[1] = y;
  camFocus[2] = z;
}

void PerspectWindow::getCamFocus(float* x, float* y, float* z) const {
  if (x) *x = camFocus[0];
  if (y) *y = camFocus[1];
  if (z) *z = camFocus[2];
}

// The camera orbits the origin, which stands for camFocus: points are taken relative to the
// focus before the matrix is applied. Its height comes from the x angle alone and its heading
// from the y angle alone. Up is -y so that world +y shows downwards.
void PerspectWindow::placeCamera(MATRIX_f* matrix) {
  camera.setUpVector(0, -1, 0);
  camera.setFocus(0, 0, 0);
  camera.setPosition(orbitPosition());
  camera.getCameraMatrix(matrix);
}

Vector3D PerspectWindow::orbitPosition() const {
  Camera3D probe;
  probe.setPosition(0, 0, distance);
  probe.rotate(rotation[0], 0, 0);
  float height = probe.getPosition().y();
  probe.setPosition(0, 0, distance);
  probe.rotate(0, rotation[1], 0);
  Vector3D heading = probe.getPosition();
  return Vector3D(heading.x(), height, heading.z());
}

Vector3D PerspectWindow::getCameraOffset() const {
  Vector3D position = orbitPosition();
  // The camera works on x reversed (fetchVertexData), so its world x is reversed too.
  return Vector3D(-position.x(), position.y(), position.z());
}

void PerspectWindow::project(float x, float y, float z, float* screenX, float* screenY) const {
  float inverseZ = 1.0f / z;
  *screenX = x * inverseZ * projectionScaleX + projectionOffsetX;
  *screenY = y * inverseZ * projectionScaleY + projectionOffsetY;
}

void PerspectWindow::fetchVertexData() {
  MATRIX_f matrix;
  placeCamera(&matrix);
  const int count = object ? object->getVertexCount() : 0;
  // Both keep their memory from frame to frame and are written in place.
  viewVertices.resize(count);
  screenVertices.resize(count);
  Vertex3D* view = viewVertices.data();
  ScreenVertex* screens = screenVertices.data();
  // The x difference is reversed: with up at -y the camera sees world +x on its left.
  for (int i = 0; i < count; ++i) {
    const Vertex3D* vertex = object->getVertex(i);
    float x, y, z;
    transformPoint(matrix, camFocus[0] - vertex->x(), vertex->y() - camFocus[1],
                   vertex->z() - camFocus[2], &x, &y, &z);
    view[i] = Vertex3D(x, y, z);
    ScreenVertex& screen = screens[i];
    project(x, y, z, &screen.x, &screen.y);
    screen.z = z;
    screen.outside = outcode(x, y, z);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) screen.outside |= UNUSABLE;
  }
}

void PerspectWindow::clearWindow() {
  if (buffer) clear_to_color(buffer, Consts::COL_EDITOR_BG.allC());
}

void PerspectWindow::drawAxis() {
  if (!buffer) return;
  MATRIX_f matrix;
  placeCamera(&matrix);
  float ends[6][3];
  for (int i = 0; i < 6; ++i) {
    const float* point = AXIS_COORDS[i];
    apply_matrix_f(&matrix, point[0] + camFocus[0], point[1] - camFocus[1], point[2] - camFocus[2],
                   &ends[i][0], &ends[i][1], &ends[i][2]);
  }
  int color = Consts::COL_AXIS_COLOR.allC();
  PixelWriter writer(buffer);
  for (int axis = 0; axis < 3; ++axis) {
    drawLine3D(writer, ends[2 * axis], ends[2 * axis + 1], color);
  }
}

void PerspectWindow::drawLine3D(PixelWriter& writer, const float from[3], const float to[3],
                                int color) {
  double a[3] = {from[0], from[1], from[2]}, b[3] = {to[0], to[1], to[2]};
  if (a[2] < NEAR_Z && b[2] < NEAR_Z) return;
  // Cut the part behind the near plane, where the projection would turn it inside out.
  if (a[2] < NEAR_Z || b[2] < NEAR_Z) {
    double* behind = a[2] < NEAR_Z ? a : b;
    const double* front = a[2] < NEAR_Z ? b : a;
    double t = (NEAR_Z - front[2]) / (behind[2] - front[2]);
    for (int i = 0; i < 3; ++i) behind[i] = front[i] + t * (behind[i] - front[i]);
    behind[2] = NEAR_Z;
  }
  float ax, ay, bx, by;
  project(float(a[0]), float(a[1]), float(a[2]), &ax, &ay);
  project(float(b[0]), float(b[1]), float(b[2]), &bx, &by);
  ClippedLine::draw(writer, ax, ay, bx, by, color);
}

void PerspectWindow::renderView() {
  stats = RenderStats();
  if (!object || !buffer || !zbuffer || object->getFaceCount() == 0) return;
  set_zbuffer(zbuffer);  // another view may have made its own current
  clear_zbuffer(zbuffer, 0);
  Frame frame;
  prepareFrame(frame);
  const IndexList& hidden = EdUtils::hiddenFaces();
  for (int i = object->getFaceCount() - 1; i >= 0; --i) {
    if (!hidden.contains(i)) renderFace(i, frame);
  }
}

void PerspectWindow::prepareFrame(Frame& frame) const {
  frame.textures.clear();
  for (int i = 0; i < static_cast<int>(textureTable.size()); ++i) {
    frame.textures.push_back(usableTexture(i));
  }
}

BITMAP* PerspectWindow::usableTexture(int textureIndex) const {
  if (textureIndex < 0 || textureIndex >= static_cast<int>(textureTable.size())) return nullptr;
  BITMAP* texture = textureTable[textureIndex];
  // The rasteriser reads a texture as one block of rows whose width and height are powers
  // of two, in the destination's colour depth; anything else would be read out of bounds.
  if (!texture || !buffer || !is_memory_bitmap(texture) || is_sub_bitmap(texture)) {
    return nullptr;
  }
  if (bitmap_color_depth(texture) != bitmap_color_depth(buffer)) return nullptr;
  if (!isPowerOfTwo(texture->w) || !isPowerOfTwo(texture->h)) return nullptr;
  return texture;
}

void PerspectWindow::renderFace(int faceIndex) {
  Frame frame;
  prepareFrame(frame);
  renderFace(faceIndex, frame);
}

void PerspectWindow::renderFace(int faceIndex, const Frame& frame) {
  if (!object || !buffer || !zbuffer) return;
  const Face3D* face = object->getFace(faceIndex);
  if (!face) return;
  const int count = face->getVertexCount();
  if (count < 3 || count > Face3D::MAX_CORNERS) return;

  // Each vertex was placed and projected once for the frame; a face only gathers them.
  int indices[Face3D::MAX_CORNERS];
  int allOutside = ~0, anyOutside = 0;
  for (int i = 0; i < count; ++i) {
    int index = face->corner(i).index;
    if (index < 0 || index >= static_cast<int>(screenVertices.size())) return;
    const ScreenVertex& screen = screenVertices[index];
    if (screen.outside & UNUSABLE) return;
    allOutside &= screen.outside;
    anyOutside |= screen.outside;
    indices[i] = index;
  }
  if (allOutside) return;

  const int textureIndex = face->getTexture();
  BITMAP* texture = textureIndex >= 0 && textureIndex < static_cast<int>(frame.textures.size())
                        ? frame.textures[textureIndex]
                        : nullptr;
  int type = texture ? POLYTYPE_PTEX : (face->isGourauded() ? POLYTYPE_GCOL : POLYTYPE_FLAT);
  const bool gouraud = face->isGourauded();
  // The lit preview's brightness, worked out only when it shades this face.
  auto brightness = [&]() -> float {
    if (!litPreview || texture) return 1;
    Vertex3D positions[Face3D::MAX_CORNERS];
    for (int i = 0; i < count; ++i) positions[i] = viewVertices[indices[i]];
    return headlightFactor(positions, count);
  };

  V3D_f corners[Face3D::MAX_CORNERS];
  V3D_f* unclipped[Face3D::MAX_CORNERS] = {&corners[0], &corners[1], &corners[2], &corners[3]};
  V3D_f** drawn = unclipped;
  int drawnCount = count;
  ClipSpace space;
  if (!anyOutside) {
    // Wholly inside the view volume: the corners are the projected vertices, and a face turned
    // away is known before its colours are worked out.
    for (int i = 0; i < count; ++i) {
      const ScreenVertex& screen = screenVertices[indices[i]];
      corners[i].x = screen.x;
      corners[i].y = screen.y;
      corners[i].z = screen.z;
    }
    if (backfaceCulling && !face->isDoubleSided() &&
        zNormal(corners[0], corners[1], corners[2]) > 0) {
      ++stats.culled;
      return;
    }
    const float factor = brightness();
    const int flatColor = gouraud ? 0 : shaded(face->getColor(), factor).allC();
    for (int i = 0; i < count; ++i) {
      const Face3D::vtx& corner = face->corner(i);
      corners[i].u = float(corner.tx);
      corners[i].v = float(corner.ty);
      corners[i].c = gouraud ? shaded(corner.color, factor).allC() : flatColor;
    }
  } else {
    // Crossing the view volume: cut in camera space, then project what is left.
    const float factor = brightness();
    const int flatColor = shaded(face->getColor(), factor).allC();
    Color colors[Face3D::MAX_CORNERS];
    for (int i = 0; i < count; ++i) {
      const Face3D::vtx& corner = face->corner(i);
      const Vertex3D& vertex = viewVertices[indices[i]];
      colors[i] = gouraud ? shaded(corner.color, factor) : Color();
      int color = gouraud ? colors[i].allC() : flatColor;
      corners[i] = {vertex.x(), vertex.y(), vertex.z(), float(corner.tx), float(corner.ty), color};
    }
    drawnCount = clipToViewVolume(type, colors, corners, count, flatColor, space);
    if (drawnCount < 3) return;
    drawn = space.out;
    for (int i = 0; i < drawnCount; ++i) {
      project(drawn[i]->x, drawn[i]->y, drawn[i]->z, &drawn[i]->x, &drawn[i]->y);
    }
    if (backfaceCulling && !face->isDoubleSided() &&
        polygon_z_normal_f(drawn[0], drawn[1], drawn[2]) > 0) {
      ++stats.culled;
      return;
    }
  }

  type |= POLYTYPE_ZBUF;
  if (drawnCount == 3) {
    triangle3d_f(buffer, type, texture, drawn[0], drawn[1], drawn[2]);
    ++stats.triangles;
  } else if (drawnCount == 4) {
    quad3d_f(buffer, type, texture, drawn[0], drawn[1], drawn[2], drawn[3]);
    ++stats.quads;
  } else {
    polygon3d_f(buffer, type, texture, drawnCount, drawn);
    ++stats.polygons;
  }
}

float PerspectWindow::headlightFactor(const Vertex3D corners[], int count) {
  // The normal by Newell's sum, which also suits a quad that is not quite flat; the line of
  // sight from the camera, at the origin of camera space, to the corners' centre.
  double normal[3] = {0, 0, 0}, centre[3] = {0, 0, 0};
  for (int i = 0; i < count; ++i) {
    const Vertex3D &a = corners[i], &b = corners[(i + 1) % count];
    normal[0] += (double(a.y()) - b.y()) * (double(a.z()) + b.z());
    normal[1] += (double(a.z()) - b.z()) * (double(a.x()) + b.x());
    normal[2] += (double(a.x()) - b.x()) * (double(a.y()) + b.y());
    centre[0] += a.x();
    centre[1] += a.y();
    centre[2] += a.z();
  }
  double dot = 0, normalLength = 0, sightLength = 0;
  for (int i = 0; i < 3; ++i) {
    dot += normal[i] * centre[i];
    normalLength += normal[i] * normal[i];
    sightLength += centre[i] * centre[i];
  }
  if (!(normalLength > 0) || !(sightLength > 0)) return 1;
  double cosine = std::fabs(dot) / std::sqrt(normalLength * sightLength);
  return AMBIENT + DIFFUSE * static_cast<float>(std::fmin(cosine, 1.0));
}

Color PerspectWindow::shaded(const Color& color, float factor) {
  if (factor == 1) return color;
  auto scale = [factor](int channel) { return static_cast<int>(channel * factor + 0.5f); };
  return Color(scale(color.r()), scale(color.g()), scale(color.b()));
}

void PerspectWindow::drawVertex(int vertexIndex, const Color& color) {
  if (!buffer || vertexIndex < 0 || vertexIndex >= static_cast<int>(viewVertices.size())) return;
  const Vertex3D& vertex = viewVertices[vertexIndex];
  if (vertex.z() < 0) return;
  float screenX, screenY;
  project(vertex.x(), vertex.y(), vertex.z(), &screenX, &screenY);
  int x = toPixel(screenX), y = toPixel(screenY), c = color.allC();
  hline(buffer, x - 1, y, x + 1, c);
  vline(buffer, x, y - 1, y + 1, c);
}

void PerspectWindow::drawNumeral(int corner, int x, int y, int color) {
  const int top = y + 3, bottom = y + 7;
  switch (corner) {
    case 0:
      vline(buffer, x + 3, top, bottom, color);
      break;
    case 1:
      for (int dx : {2, 5}) vline(buffer, x + dx, top, bottom, color);
      break;
    case 2:
      for (int dx : {2, 5, 8}) vline(buffer, x + dx, top, bottom, color);
      break;
    default:
      vline(buffer, x + 2, top, bottom, color);
      line(buffer, x + 4, top, x + 7, bottom, color);
      line(buffer, x + 7, bottom, x + 10, top, color);
      break;
  }
}

void PerspectWindow::drawFaceOutlines(int faceIndex, bool numbered) {
  PixelWriter writer(buffer);
  drawFaceOutlines(writer, faceIndex, numbered);
}

void PerspectWindow::drawFaceOutlines(PixelWriter& writer, int faceIndex, bool numbered) {
  if (!buffer || !object) return;
  const Face3D* face = object->getFace(faceIndex);
  if (!face) return;
  int count = face->getVertexCount();
  if (count < 3 || count > Face3D::MAX_CORNERS) return;
  float corners[Face3D::MAX_CORNERS][3];
  int indices[Face3D::MAX_CORNERS];
  bool beyondNearPlane = true;
  for (int i = 0; i < count; ++i) {
    int index = face->corner(i).index;
    if (index < 0 || index >= static_cast<int>(viewVertices.size())) return;
    const Vertex3D& vertex = viewVertices[index];
    if (vertex.z() < 0 || !isFinite(vertex)) return;
    corners[i][0] = vertex.x();
    corners[i][1] = vertex.y();
    corners[i][2] = vertex.z();
    indices[i] = index;
    beyondNearPlane = beyondNearPlane && vertex.z() >= NEAR_Z;
  }
  const int white = makecol(255, 255, 255);
  for (int i = 0; i < count; ++i) {
    const int next = i + 1 == count ? 0 : i + 1;
    if (beyondNearPlane) {
      // Nothing to cut at the near plane: the frame's projections are the line's ends.
      const ScreenVertex &from = screenVertices[indices[i]], &to = screenVertices[indices[next]];
      ClippedLine::draw(writer, from.x, from.y, to.x, to.y, white);
    } else {
      drawLine3D(writer, corners[i], corners[next], white);
    }
  }
  if (!numbered) return;
  for (int i = 0; i < count; ++i) {
    float screenX, screenY;
    project(corners[i][0], corners[i][1], corners[i][2], &screenX, &screenY);
    int x = toPixel(screenX), y = toPixel(screenY);
    // A numeral reaches 10 pixels right and 7 down; those of far-off corners are not seen.
    if (x < -16 || y < -16 || x > buffer->w || y > buffer->h) continue;
    drawNumeral(i, x, y, white);
  }
}

void PerspectWindow::drawBackToNormalLabel() {
  if (!buffer) return;
  int light = makecol(200, 200, 200);
  rectfill(buffer, LABEL_LEFT, LABEL_TOP, LABEL_RIGHT, LABEL_BOTTOM, makecol(64, 64, 64));
  rect(buffer, LABEL_LEFT, LABEL_TOP, LABEL_RIGHT, LABEL_BOTTOM, light);
  textout_centre_ex(buffer, font, "Back to normal", 75, 14, light, -1);
}

void PerspectWindow::redraw(const IndexList& selectedVertices, const IndexList& selectedFaces) {
  if (!buffer) return;
  fetchVertexData();
  clearWindow();
  drawAxis();
  if (object && object->getVertexCount() > 0) {
    renderView();
    if (!fullscreenMode || fullscreenEditing) {
      PixelWriter writer(buffer);
      bool numbered = selectedFaces.size() == 1;
      for (int32_t face : selectedFaces.items()) drawFaceOutlines(writer, face, numbered);
      const int normal = Consts::COL_VERTEX.allC(), selected = Consts::COL_VERTEX_SEL.allC();
      const IndexList& hidden = EdUtils::hiddenVertices();
      for (int i = 0; i < static_cast<int>(screenVertices.size()); ++i) {
        const ScreenVertex& screen = screenVertices[i];
        if (screen.z < 0 || hidden.contains(i)) continue;
        writer.plus(toPixel(screen.x), toPixel(screen.y),
                    selectedVertices.contains(i) ? selected : normal);
      }
    }
  }
  if (fullscreenMode) drawBackToNormalLabel();
}

bool PerspectWindow::isInsideBox(int vertexIndex, int x1, int y1, int x2, int y2) const {
  if (EdUtils::isHiddenVertex(vertexIndex)) return false;
  if (vertexIndex < 0 || vertexIndex >= static_cast<int>(screenVertices.size())) return false;
  if (!(viewVertices[vertexIndex].z() >= 0)) return false;
  const ScreenVertex& screen = screenVertices[vertexIndex];
  int x = toPixel(screen.x), y = toPixel(screen.y);
  return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

bool PerspectWindow::zoomBy(int my) {
  float before = distance;
  setDistance(distance + my / 4.0f);
  return distance != before;
}

bool PerspectWindow::panBy(int mx, int my) {
  MATRIX_f turn;
  get_y_rotate_matrix_f(&turn, rotation[1]);
  float dx, dy, dz;
  apply_matrix_f(&turn, -mx / 4.0f, 0, 0, &dx, &dy, &dz);
  const float before[3] = {camFocus[0], camFocus[1], camFocus[2]};
  setCamFocus(camFocus[0] + dx, camFocus[1] - my / 4.0f, camFocus[2] + dz);
  return camFocus[0] != before[0] || camFocus[1] != before[1] || camFocus[2] != before[2];
}

bool PerspectWindow::orbitBy(int mx, int my) {
  const float before[2] = {rotation[0], rotation[1]};
  float pitch = rotation[0] - my / 4.0f;
  rotation[0] = pitch < -MAX_PITCH ? -MAX_PITCH : (pitch > MAX_PITCH ? MAX_PITCH : pitch);
  rotation[1] -= mx / 4.0f;
  return rotation[0] != before[0] || rotation[1] != before[1];
}

bool PerspectWindow::applyDrag(int mx, int my, bool leftShift, bool leftControl) {
  if (leftShift) return zoomBy(my);
  if (leftControl) return panBy(mx, my);
  return orbitBy(mx, my);
}

bool PerspectWindow::isOnBackToNormalLabel(int x, int y) {
  return x >= LABEL_LEFT + 1 && x <= LABEL_RIGHT - 1 && y >= LABEL_TOP + 1 && y <= LABEL_BOTTOM - 1;
}

int PerspectWindow::commandFor(int action, int mouseButtons, int scancode) {
  if (action == GUI_Area::ACTION_CLICK) {
    if (mouseButtons & 2) return PERSPACTION_ROTATE;
    if (mouseButtons & 1) return PERSPACTION_LEFTCLICK;
    return PERSPACTION_NONE;
  }
  if (action != GUI_Area::ACTION_KEYPRESS) return PERSPACTION_NONE;
  if (scancode == KEY_F1) return PERSPACTION_HELP;
  if (scancode == KEY_S) return PERSPACTION_SCALE;
  if (scancode == KEY_L) return PERSPACTION_LIGHT;
  return PERSPACTION_NONE;
}

int PerspectWindow::proc_perspArea(GUI_Area::procdata* data, GUI_Area::action action, int key) {
  int command = commandFor(action, mouse_b, key);
  if (command == PERSPACTION_NONE || !data) return GUI_Area::RESPONSE_OK;
  data->result = command;
  return GUI_Area::RESPONSE_EXIT;
}
