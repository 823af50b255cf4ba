// The face properties screen's operations and its painting: colour, Gouraud shading and
// corner colours, double-sided flag, texture, and texture coordinates (assign, rotate, tile,
// adjust by hand) of the selected faces, with a preview of the first selected face. Its
// elements are the editor's screen 1 (Dialogs); the editor dispatches to the methods here.
//
// Some operations act on every selected face (close, colour, texture), the others on the
// first selected face only. Texture coordinates are texels of the face's texture: (0, 0) to
// (width, height) is one copy, larger values repeat it.
//
// Operations that can refuse return the text for the alert box, empty when there is nothing
// to show; the modal pieces (colour picker, texture manager, adjuster, question) run inside.
#pragma once

#include <string>

#include "model/Face3D.h"

struct BITMAP;
class Dialogs;
class IndexList;
class Object3D;
class TexAdjuster;
class TexManager;

class FaceProperties {
 public:
  static const char* const MSG_NO_FACE;
  static const char* const MSG_THIS_FACE_NO_TEXTURE;
  static const char* const MSG_THE_FACE_NO_TEXTURE;
  static const char* const MSG_NO_TEXTURESET;

  static const int TILE_MIN = 1;
  static const int TILE_MAX = 50;

  // The preview's drawing modes.
  enum previewMode { PREVIEW_FLAT, PREVIEW_GOURAUD, PREVIEW_TEXTURED };

  FaceProperties(Object3D& object, IndexList& selectedFaces, Dialogs& dialogs,
                 TexManager& texManager, TexAdjuster& texAdjuster);

  // The check boxes from the first selected face, or both cleared without a selection.
  void open();
  // The check boxes onto every selected face.
  void close();
  // The colour picker, preset to the first selected face's colour, for every selected face.
  std::string faceColor();
  // The texture manager with no preselection, then applyTexture with its answer.
  void setFaceTexture();
  // Gives every selected face the texture (-1 removes it) and one copy of it, corners in
  // order at (0, 0), (0, h), (w, h), (w, 0); w = h = 0 without a texture.
  void applyTexture(int textureIndex);
  // "Rotate 90": each corner of the first selected face takes the previous corner's
  // coordinates, corner 0 those of the last.
  void rotateTexture();
  // "Rotate -90": three of those.
  void rotateTexture2();
  // A click in the preview: the Gouraud box onto the first selected face at once, then the
  // colour picker for the corner whose marker is under the pointer.
  void facePreviewArea();
  // The adjuster on the first selected face, after the tiled-face question.
  std::string adjustTextureCoordinates();
  // The tile counts from their fields (clamped, and written back), then the first selected
  // face covered by count x count copies, corners at (0, 0), (W, 0), (W, H), (0, H).
  std::string tileTexture();

  // Paints the panel, the preview, its captions and corner markers into the buffer.
  void redraw(BITMAP* buffer);

  // A tile count field's number (as atoi reads it) kept in TILE_MIN..TILE_MAX; *shown gets
  // the field's text again, or the limit when the count was clamped.
  static int tileCount(const std::string& text, std::string* shown);
  // Any corner past the texture's width or height.
  static bool isTiled(const Face3D& face, int width, int height);
  // tx and ty of every corner brought down to the width and height.
  static void clampToTexture(Face3D* face, int width, int height);
  // The corner whose preview marker holds the screen point, or -1.
  static int cornerMarkerAt(int cornerCount, int x, int y);
  // The preview's mode and caption for a face, given the texture set's size.
  static previewMode previewModeOf(const Face3D& face, int textureCount, const char** caption);

 private:
  // The face at position 0 of the selection; null without one.
  Face3D* firstSelectedFace();
  void drawPreview(BITMAP* buffer, const Face3D& face);
  void drawMarkers(BITMAP* buffer, int cornerCount);

  Object3D& object;
  IndexList& selectedFaces;
  Dialogs& dialogs;
  TexManager& texManager;
  TexAdjuster& texAdjuster;
};
