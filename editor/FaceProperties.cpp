// The face properties operations and the preview.
//
// Sections: opening and closing; colour and texture; texture coordinates; the preview.
#include "editor/FaceProperties.h"

#include <allegro.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "editor/Dialogs.h"
#include "gui/GUI_ColorPicker.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "textures/TexAdjuster.h"
#include "textures/TexManager.h"

// "This face" is the refusal adjustTextureCoordinates gives and "The face" the one tileTexture
// gives; both mean the face's texture index is -1.
const char* const FaceProperties::MSG_NO_FACE = "No face selected!";
const char* const FaceProperties::MSG_THIS_FACE_NO_TEXTURE = "This face has no texture!";
const char* const FaceProperties::MSG_THE_FACE_NO_TEXTURE = "The face has no texture!";
const char* const FaceProperties::MSG_NO_TEXTURESET = "No proper textureset loaded!";

namespace {

struct Point {
  int x, y;
};

// Where the preview draws each corner of a triangle and of a quad.
const Point TRIANGLE_CORNERS[3] = {{415, 100}, {315, 300}, {515, 250}};
const Point QUAD_CORNERS[4] = {{330, 100}, {290, 280}, {530, 300}, {490, 130}};

// Each corner's marker (its top-left) and the centre of its numeral's text.
struct Marker {
  Point at;
  Point label;
  const char* numeral;
};
// Each marker's 10-pixel box is set 5 pixels up and to the left of its corner point, so it sits
// centred on it: the corner at (415, 100) gets its marker at (410, 95).
const Marker TRIANGLE_MARKERS[3] = {
    {{410, 95}, {405, 95}, "I"}, {{310, 295}, {300, 292}, "II"}, {{510, 245}, {535, 242}, "III"}};
const Marker QUAD_MARKERS[4] = {{{325, 95}, {320, 92}, "I"},
                                {{285, 275}, {275, 272}, "II"},
                                {{525, 295}, {550, 292}, "III"},
                                {{485, 125}, {510, 122}, "IV"}};
// Both the side of the marker bitmap and the hit box that cornerMarkerAt tests.
const int MARKER_SIZE = 10;

// Any count other than 3 gets the quad markers.
const Marker* markersOf(int cornerCount) {
  return cornerCount == 3 ? TRIANGLE_MARKERS : QUAD_MARKERS;
}

// makecol is called again on each use, so the value always matches the current colour depth.
int white() { return makecol(255, 255, 255); }

// Runs the colour picker preset to `color`; true, with the choice in *color, on "OK".
bool pickColor(Color* color) {
  GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
  picker.setColor(*color);
  return picker.doPicker(color);
}

// Only the first getVertexCount points are used, so a triangle ignores the fourth. Each corner is
// read and written back whole, so its vertex index and colour stay and only tx and ty change.
void setCoords(Face3D* face, const Point (&corners)[4]) {
  Face3D::vtx corner;
  for (int k = 0; k < face->getVertexCount(); ++k) {
    face->getVertex(k, &corner);
    corner.tx = corners[k].x;
    corner.ty = corners[k].y;
    face->setVertex(k, &corner);
  }
}

}  // namespace

FaceProperties::FaceProperties(Object3D& object, IndexList& selectedFaces, Dialogs& dialogs,
                               TexManager& texManager, TexAdjuster& texAdjuster)
    : object(object),
      selectedFaces(selectedFaces),
      dialogs(dialogs),
      texManager(texManager),
      texAdjuster(texAdjuster) {}

Face3D* FaceProperties::firstSelectedFace() {
  return selectedFaces.empty() ? nullptr : object.getFace(selectedFaces.at(0));
}

// Opening and closing --------------------------------------------------------------------------

void FaceProperties::open() {
  const Face3D* face = firstSelectedFace();
  dialogs.setCheckBoxStatus("dsided", face && face->isDoubleSided());
  dialogs.setCheckBoxStatus("gouraud", face && face->isGourauded());
}

void FaceProperties::close() {
  // The boxes are read once and the same pair goes onto every selected face, so faces that
  // differed before all end up alike.
  bool doubleSided = dialogs.getCheckBoxStatus("dsided");
  bool gouraud = dialogs.getCheckBoxStatus("gouraud");
  for (int32_t index : selectedFaces.items()) {
    Face3D* face = object.getFace(index);
    // Indices for which getFace gives no face are skipped, here and in the other loops over the
    // selection.
    if (!face) continue;
    face->setDoubleSided(doubleSided);
    face->setGouraud(gouraud);
  }
}

// Colour and texture ---------------------------------------------------------------------------

std::string FaceProperties::faceColor() {
  const Face3D* first = firstSelectedFace();
  if (!first) return MSG_NO_FACE;
  Color color = first->getColor();
  // Cancelling the picker changes nothing and needs no alert, so it returns empty, as success
  // does.
  if (!pickColor(&color)) return "";
  for (int32_t index : selectedFaces.items()) {
    Face3D* face = object.getFace(index);
    if (face) face->setColor(color);
  }
  return "";
}

void FaceProperties::setFaceTexture() { applyTexture(texManager.showManagerDialog(-1)); }

void FaceProperties::applyTexture(int textureIndex) {
  const EdTexture* texture = texManager.getTexture(textureIndex);
  // Example: a 64 x 32 texture gives corners (0, 0), (0, 32), (64, 32) and (64, 0), and a triangle
  // takes the first three. Without a texture every corner gets (0, 0).
  int w = texture ? texture->getWidth() : 0;
  int h = texture ? texture->getHeight() : 0;
  for (int32_t index : selectedFaces.items()) {
    Face3D* face = object.getFace(index);
    if (!face) continue;
    // An index for which getTexture gives null is stored as -1.
    face->setTexture(texture ? textureIndex : -1);
    setCoords(face, {{0, 0}, {0, h}, {w, h}, {w, 0}});
  }
}

// Texture coordinates --------------------------------------------------------------------------

void FaceProperties::rotateTexture() {
  Face3D* face = firstSelectedFace();
  if (!face) return;
  int count = face->getVertexCount();
  Face3D::vtx corners[Face3D::MAX_CORNERS];
  // All corners are copied before any is written, because writing corner k first would hand corner
  // k+1 a value that has already been shifted. Example: quad coordinates A, B, C, D become D, A,
  // B, C.
  for (int k = 0; k < count; ++k) face->getVertex(k, &corners[k]);
  for (int k = 0; k < count; ++k) {
    // Only the coordinates travel; vertex and colour stay with their corner.
    Face3D::vtx moved = corners[k];
    const Face3D::vtx& previous = corners[(k + count - 1) % count];
    moved.tx = previous.tx;
    moved.ty = previous.ty;
    face->setVertex(k, &moved);
  }
}

void FaceProperties::rotateTexture2() {
  // For a quad, three forward shifts equal one backward shift: A, B, C, D becomes B, C, D, A.
  for (int i = 0; i < 3; ++i) rotateTexture();
}

int FaceProperties::tileCount(const std::string& text, std::string* shown) {
  // strtol reads the leading digits and stops. "12x" gives 12 and the field keeps "12x". Text with
  // no number gives 0, which is raised to TILE_MIN and shown as "1". "75" gives 50 and is shown as
  // "50". A number too large for long saturates and is clamped the same way.
  long value = std::strtol(text.c_str(), nullptr, 10);
  *shown = text;
  if (value < TILE_MIN) {
    *shown = std::to_string(TILE_MIN);
    return TILE_MIN;
  }
  if (value > TILE_MAX) {
    *shown = std::to_string(TILE_MAX);
    return TILE_MAX;
  }
  return static_cast<int>(value);
}

std::string FaceProperties::tileTexture() {
  Face3D* face = firstSelectedFace();
  // Without a selection the fields stay as they are and no alert is shown.
  if (!face) return "";
  std::string shownX, shownY;
  int countX = tileCount(dialogs.getLineEditorData("ed_tilex"), &shownX);
  int countY = tileCount(dialogs.getLineEditorData("ed_tiley"), &shownY);
  // The clamped values are written back before the texture checks, so the fields show them even
  // when tiling is then refused.
  dialogs.setLineEditorData("ed_tilex", shownX);
  dialogs.setLineEditorData("ed_tiley", shownY);

  // -1 is tested before the lookup, so an untextured face and a texture missing from the set give
  // different messages.
  if (face->getTexture() == -1) return MSG_THE_FACE_NO_TEXTURE;
  const EdTexture* texture = texManager.getTexture(face->getTexture());
  if (!texture) return MSG_NO_TEXTURESET;
  // Example: a 64 x 32 texture with counts 2 and 3 gives W = 128 and H = 96. Unlike applyTexture,
  // corner 1 goes across to (W, 0) rather than down.
  int w = texture->getWidth() * countX;
  int h = texture->getHeight() * countY;
  setCoords(face, {{0, 0}, {w, 0}, {w, h}, {0, h}});
  return "";
}

bool FaceProperties::isTiled(const Face3D& face, int width, int height) {
  for (int k = 0; k < face.getVertexCount(); ++k) {
    // The test is strictly greater: with width 64, tx = 64 is still one copy and tx = 65 counts as
    // tiled. Negative values never count.
    if (face.corner(k).tx > width || face.corner(k).ty > height) return true;
  }
  return false;
}

void FaceProperties::clampToTexture(Face3D* face, int width, int height) {
  Face3D::vtx corner;
  for (int k = 0; k < face->getVertexCount(); ++k) {
    face->getVertex(k, &corner);
    // Only the upper limits are applied; values below zero stay as they are.
    corner.tx = std::min(corner.tx, width);
    corner.ty = std::min(corner.ty, height);
    face->setVertex(k, &corner);
  }
}

std::string FaceProperties::adjustTextureCoordinates() {
  Face3D* face = firstSelectedFace();
  if (!face) return MSG_NO_FACE;
  if (face->getTexture() == -1) return MSG_THIS_FACE_NO_TEXTURE;
  const EdTexture* texture = texManager.getTexture(face->getTexture());
  if (!texture) return MSG_NO_TEXTURESET;
  int w = texture->getWidth(), h = texture->getHeight();
  if (isTiled(*face, w, h)) {
    // alert returns the number of the button pressed, 1 for "OK"; any other answer leaves the face
    // unchanged.
    if (alert("The face has tiled texture! If you adjust the coordinates,",
              "the tiling will be lost!", "Do you want to proceed?", "OK", "Cancel", 0, 0) != 1) {
      return "";
    }
    // The coordinates are brought inside one copy of the texture before the adjuster sees the
    // face.
    clampToTexture(face, w, h);
  }
  texAdjuster.adjustTexCoords(face, texture->getBitmap());
  return "";
}

// The preview ----------------------------------------------------------------------------------

int FaceProperties::cornerMarkerAt(int cornerCount, int x, int y) {
  const Marker* markers = markersOf(cornerCount);
  for (int k = 0; k < cornerCount; ++k) {
    const Point& at = markers[k].at;
    // The left and top edges are exclusive: the marker at (410, 95) answers x from 411 to 419 and
    // y from 96 to 104. The markers do not overlap, so at most one matches.
    if (at.x < x && x <= at.x + MARKER_SIZE - 1 && at.y < y && y <= at.y + MARKER_SIZE - 1) {
      return k;
    }
  }
  return -1;
}

void FaceProperties::facePreviewArea() {
  Face3D* face = firstSelectedFace();
  if (!face) return;
  // The box's state goes onto the face before the click is resolved, so it takes effect even when
  // no marker was hit.
  face->setGouraud(dialogs.getCheckBoxStatus("gouraud"));
  while (gui_mouse_b() & 1) rest(1);
  int k = cornerMarkerAt(face->getVertexCount(), gui_mouse_x(), gui_mouse_y());
  if (k < 0) return;
  Face3D::vtx corner;
  face->getVertex(k, &corner);
  // Cancelling the picker leaves the corner's colour as it was.
  if (!pickColor(&corner.color)) return;
  face->setVertex(k, &corner);
}

FaceProperties::previewMode FaceProperties::previewModeOf(const Face3D& face, int textureCount,
                                                          const char** caption) {
  previewMode mode = PREVIEW_FLAT;
  *caption = "Face has solid color";
  if (face.isGourauded()) {
    mode = PREVIEW_GOURAUD;
    *caption = "Face has gouraud shading";
  }
  // Any texture index other than -1 gives the texture caption, but only an index inside the loaded
  // set gives the textured mode. With index 5 and 3 textures, the caption says texture while the
  // face is drawn flat or Gouraud.
  if (face.getTexture() != -1) *caption = "Face has texture";
  if (face.getTexture() >= 0 && face.getTexture() < textureCount) mode = PREVIEW_TEXTURED;
  return mode;
}

void FaceProperties::redraw(BITMAP* buffer) {
  // The whole panel is painted over on each call, so nothing from the previous frame shows
  // through.
  rectfill(buffer, 50, 50, 780, 500, makecol(64, 64, 64));
  rect(buffer, 60, 60, 770, 490, makecol(200, 200, 0));
  textout_centre_ex(buffer, font, "Face properties", 415, 80, white(), -1);
  const Face3D* face = firstSelectedFace();
  if (!face) {
    textout_centre_ex(buffer, font, "No face selected", 415, 275, white(), -1);
    return;
  }
  drawPreview(buffer, *face);
  drawMarkers(buffer, face->getVertexCount());
}

void FaceProperties::drawPreview(BITMAP* buffer, const Face3D& face) {
  const char* caption;
  previewMode mode = previewModeOf(face, texManager.getTextureCount(), &caption);
  int count = face.getVertexCount();
  const Point* at = count == 3 ? TRIANGLE_CORNERS : QUAD_CORNERS;
  V3D_f corners[Face3D::MAX_CORNERS] = {};
  // The array is zeroed first, so any field that fetchTextureCoords does not set starts at 0. x,
  // y, z and c of the used corners are then overwritten.
  face.fetchTextureCoords(corners);
  for (int k = 0; k < count; ++k) {
    corners[k].x = static_cast<float>(at[k].x);
    corners[k].y = static_cast<float>(at[k].y);
    corners[k].z = 0;
    // Only Gouraud mode uses each corner's own colour; flat and textured modes take the face
    // colour.
    corners[k].c = mode == PREVIEW_GOURAUD ? face.corner(k).color.allC() : face.getColor().allC();
  }
  int type = POLYTYPE_FLAT;
  BITMAP* texture = nullptr;
  if (mode == PREVIEW_GOURAUD) type = POLYTYPE_GCOL;
  if (mode == PREVIEW_TEXTURED) {
    type = POLYTYPE_ATEX;
    // previewModeOf picks textured mode only for an index from 0 to textureCount-1, so this lookup
    // stays within the loaded set.
    texture = texManager.getTexture(face.getTexture())->getBitmap();
  }
  if (count == 3) {
    triangle3d_f(buffer, type, texture, &corners[0], &corners[1], &corners[2]);
  } else {
    quad3d_f(buffer, type, texture, &corners[0], &corners[1], &corners[2], &corners[3]);
  }
  // 48 bytes hold the 16-character prefix, the digits of any int and the terminator.
  char line[48];
  std::snprintf(line, sizeof line, "Selected faces: %d", selectedFaces.size());
  textout_centre_ex(buffer, font, caption, 415, 440, white(), -1);
  textout_centre_ex(buffer, font, line, 415, 470, white(), -1);
}

void FaceProperties::drawMarkers(BITMAP* buffer, int cornerCount) {
  // The marker is built and destroyed on every redraw; if it cannot be made, no markers or
  // numerals are drawn.
  BITMAP* marker = create_bitmap(MARKER_SIZE, MARKER_SIZE);
  if (!marker) return;
  clear_to_color(marker, makecol(130, 130, 130));
  // Drawing clips to the 10 x 10 bitmap. This rectangle shows only its top and left sides, in
  // light grey, and the next shows only its right and bottom sides at 9, in dark grey, which gives
  // a raised box.
  rect(marker, 0, 0, 10, 10, makecol(180, 180, 180));
  rect(marker, -1, -1, 9, 9, makecol(100, 100, 100));
  const Marker* markers = markersOf(cornerCount);
  for (int k = 0; k < cornerCount; ++k) {
    blit(marker, buffer, 0, 0, markers[k].at.x, markers[k].at.y, MARKER_SIZE, MARKER_SIZE);
    textout_centre_ex(buffer, font, markers[k].numeral, markers[k].label.x, markers[k].label.y,
                      white(), -1);
  }
  destroy_bitmap(marker);
}
