// The perspective view of the object: a camera orbiting a focus point, Allegro's 3D polygon
// rasteriser with a z-buffer (flat, Gouraud and perspective-correct textured faces, back-face
// culling, clipping to the view volume), the world axes, the selected faces' outlines and the
// vertices; plus the camera arithmetic of a mouse drag and the view's command codes.
//
// Conventions: world +x shows to the right and world +y downwards, as in the front view.
// Camera space is Allegro's: z grows away from the camera, the view volume is |x| <= z,
// |y| <= z, z >= 1, and projection maps |x|, |y| <= z onto the whole buffer. Angles are
// Allegro units: 256 to a full turn.
#pragma once

#include <vector>

#include "gui/GUI_Area.h"
#include "model/Camera3D.h"
#include "model/Color.h"
#include "model/Vector3D.h"
#include "model/Vertex3D.h"

struct BITMAP;
struct MATRIX_f;
class IndexList;
class Object3D;
class PixelWriter;

class PerspectWindow {
 public:
  // Command codes the view's area leaves for the editor; 0 means none.
  static constexpr int PERSPACTION_NONE = 0;
  static constexpr int PERSPACTION_ROTATE = 1;
  static constexpr int PERSPACTION_LEFTCLICK = 2;
  static constexpr int PERSPACTION_FULLSCREEN = 3;  // full-screen is the editor's F12 shortcut
  static constexpr int PERSPACTION_UNSELECT = 4;    // clearing the selection is the editor's U key
  static constexpr int PERSPACTION_HELP = 5;
  static constexpr int PERSPACTION_SCALE = 6;
  static constexpr int PERSPACTION_LIGHT = 7;

  // Allegro scancodes of the view's keys.
  static constexpr int KEYCOMMAND_FULLSCREEN = 58;
  static constexpr int KEYCOMMAND_UNSELECT = 21;
  static constexpr int KEYCOMMAND_HELP = 47;
  static constexpr int KEYCOMMAND_SCALE = 19;
  static constexpr int KEYCOMMAND_LIGHT = 12;  // KEY_L

  // End points of the x, y and z axes, in pairs.
  static const float AXIS_COORDS[6][3];

  static constexpr float MIN_DISTANCE = 50;
  static constexpr float MAX_DISTANCE = 1000;
  // The camera looks at most a quarter turn up or down.
  static constexpr float MAX_PITCH = 64;
  // The lit preview: a face's colour times AMBIENT + DIFFUSE |cos| of the angle between its
  // normal and the line of sight to it, a light at the camera.
  static constexpr float AMBIENT = 0.35f;
  static constexpr float DIFFUSE = 0.65f;

  // Faces drawn by the last renderView(), by the Allegro call that drew them, and faces
  // skipped as turned away.
  struct RenderStats {
    int triangles = 0;
    int quads = 0;
    int polygons = 0;
    int culled = 0;
  };

  PerspectWindow() = default;
  ~PerspectWindow();
  PerspectWindow(const PerspectWindow&) = delete;
  PerspectWindow& operator=(const PerspectWindow&) = delete;

  // Not owned. Recreates the z-buffer for the bitmap and points the projection at all of it,
  // on every call; null leaves the view without a surface.
  void setBuffer(BITMAP* buffer);
  BITMAP* getBuffer() const { return buffer; }
  void setObject(Object3D* object) { this->object = object; }
  // The view places its own camera for every frame from rotation, distance and focus.
  void setCamera(Camera3D*) {}

  void setRotation(float x, float y, float z);
  void getRotation(float* x, float* y, float* z) const;
  // Clamped to MIN_DISTANCE..MAX_DISTANCE.
  void setDistance(float distance);
  float getDistance() const { return distance; }
  void setCamFocus(float x, float y, float z);
  void getCamFocus(float* x, float* y, float* z) const;
  // Where the camera stands for rotation and distance, relative to the focus, in world axes.
  Vector3D getCameraOffset() const;

  void setBackfaceCulling(bool on) { backfaceCulling = on; }
  bool getBackfaceCulling() const { return backfaceCulling; }
  void setFullscreenMode(bool on) { fullscreenMode = on; }
  bool getFullscreenMode() const { return fullscreenMode; }
  void setFullscreenEditing(bool on) { fullscreenEditing = on; }
  bool getFullscreenEditing() const { return fullscreenEditing; }
  // Flat and Gouraud faces shaded by a light at the camera; textured faces keep their
  // texels. Off at start.
  void setLitPreview(bool on) { litPreview = on; }
  bool getLitPreview() const { return litPreview; }

  // The lit preview's brightness for a face with these camera-space corners (1 for a face
  // without area).
  static float headlightFactor(const Vertex3D corners[], int count);
  // A colour times a brightness factor, rounded.
  static Color shaded(const Color& color, float factor);

  // The texture set's bitmaps in texture-index order (not owned), refilled for every frame.
  // A face whose index has no usable bitmap here is drawn untextured.
  void clearTextureTable() { textureTable.clear(); }
  void appendTextureTable(BITMAP* texture) { textureTable.push_back(texture); }
  void setTextureTable(const std::vector<BITMAP*>& textures) { textureTable = textures; }

  // Places the camera and turns the object's vertices into camera space, each projected once
  // onto the buffer for the frame.
  void fetchVertexData();
  void clearWindow();
  void drawAxis();
  // All faces that are not hidden, into the z-buffer.
  void renderView();
  void renderFace(int faceIndex);
  void drawVertex(int vertexIndex, const Color& color);
  // White outline of a face; with `numbered`, a Roman numeral beside each corner.
  void drawFaceOutlines(int faceIndex, bool numbered);
  // The full-screen layout's "Back to normal" label.
  void drawBackToNormalLabel();
  // One frame after the texture table is filled: vertex data, background, axes, faces, and
  // (unless full-screen without full-screen editing) the selected faces' outlines and the
  // vertices in their colours; the label in the full-screen layout.
  void redraw(const IndexList& selectedVertices, const IndexList& selectedFaces);

  // Whether the vertex, as last fetched, projects into the box (window pixels, inclusive);
  // never for hidden vertices or vertices behind the camera.
  bool isInsideBox(int vertexIndex, int x1, int y1, int x2, int y2) const;

  void cleanup();

  // One pass of a camera drag with the mouse movement in mickeys (x right, y down). Each
  // returns true when rotation, distance or focus changed, so a drag loop can rest otherwise.
  // Left Shift: distance += my / 4, so dragging down moves away.
  bool zoomBy(int my);
  // Left Ctrl: the focus moves sideways to the camera's heading by -mx / 4 and by -my / 4
  // vertically.
  bool panBy(int mx, int my);
  // Neither: the y angle turns by -mx / 4, the x angle by -my / 4 within +-MAX_PITCH.
  bool orbitBy(int mx, int my);
  bool applyDrag(int mx, int my, bool leftShift, bool leftControl);

  // Whether a screen position lies on the full-screen layout's "Back to normal" label.
  static bool isOnBackToNormalLabel(int x, int y);
  // The command code for an area event: the action, the mouse buttons held and the key's
  // scancode; PERSPACTION_NONE when the event means nothing to the view.
  static int commandFor(int action, int mouseButtons, int scancode);
  // The view's area callback: leaves commandFor's code (with the mouse buttons held now) in
  // the record's `result` and closes the dialog; RESPONSE_OK for anything else.
  static int proc_perspArea(GUI_Area::procdata* data, GUI_Area::action action, int key);

  const RenderStats& getRenderStats() const { return stats; }

 private:
  // A vertex as a frame uses it, in one place for the faces that gather it: its place on the
  // buffer, its camera-space depth, and the planes of the view volume it lies outside of (bits
  // as in renderFace), with UNUSABLE added when it is not finite.
  struct ScreenVertex {
    float x, y, z;
    int outside;
  };
  static constexpr int UNUSABLE = 1 << 8;
  // What every face of one frame shares: the usable bitmap of each texture index.
  struct Frame {
    std::vector<BITMAP*> textures;
  };
  void prepareFrame(Frame& frame) const;
  void renderFace(int faceIndex, const Frame& frame);

  // Places `camera` for this frame and fills `matrix` with its world-to-camera matrix.
  void placeCamera(MATRIX_f* matrix);
  // Where the camera stands relative to the focus, in the frame's x-reversed space.
  Vector3D orbitPosition() const;
  // Camera space to buffer pixels, as Allegro's persp_project_f with a viewport over the
  // whole buffer.
  void project(float x, float y, float z, float* screenX, float* screenY) const;
  // A line between two camera-space points, cut at the near plane and at the buffer's edges.
  void drawLine3D(PixelWriter& writer, const float from[3], const float to[3], int color);
  void drawFaceOutlines(PixelWriter& writer, int faceIndex, bool numbered);
  void drawNumeral(int corner, int x, int y, int color);
  // The table's bitmap for a texture index when the rasteriser can map it, else null.
  BITMAP* usableTexture(int textureIndex) const;

  float rotation[3] = {0, 0, 0};
  float distance = MAX_DISTANCE;
  float camFocus[3] = {0, 0, 0};
  BITMAP* buffer = nullptr;
  BITMAP* zbuffer = nullptr;  // an Allegro ZBUFFER, owned
  bool fullscreenMode = false;
  bool fullscreenEditing = false;
  bool backfaceCulling = true;
  bool litPreview = false;
  Camera3D camera;
  Object3D* object = nullptr;
  std::vector<Vertex3D> viewVertices;
  // viewVertices projected, by vertex index; both are filled together, so always alike in size.
  std::vector<ScreenVertex> screenVertices;
  std::vector<BITMAP*> textureTable;
  // Projection onto the buffer: pixel = coordinate / z * scale + offset.
  float projectionScaleX = 0, projectionScaleY = 0;
  float projectionOffsetX = 0, projectionOffsetY = 0;
  RenderStats stats;
};
