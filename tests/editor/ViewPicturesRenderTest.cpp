// The views' whole pictures, pixel for pixel, against the same pictures drawn the plain way
// (tests/editor/ReferenceDrawing.h): however the views save work, over meshes with shared,
// crossing, repeated and dangling edges, hidden and selected parts, every view type, zooms that
// push edges past the window, rotation and the perspective camera inside the mesh.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "editor/EditWindow.h"
#include "editor/PerspectWindow.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "tests/editor/ReferenceDrawing.h"

namespace {

// A UV sphere of flat, Gouraud and textured quads, a grid of quads and triangles beside it,
// a fan of three faces on one edge, a face on a repeated vertex, faces wound both ways and one
// face naming a vertex that does not exist.
Object3D mixedMesh() {
  // Each of the 11 rings holds 14 vertices, pole rings included, so the sphere uses 154 vertices
  // and 140 quads.
  Object3D object;
  const int rings = 10, segments = 14;
  const float pi = 3.14159265f;
  for (int ring = 0; ring <= rings; ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      float polar = pi * ring / rings, azimuth = 2 * pi * segment / segments;
      Vertex3D v(150 * std::sin(polar) * std::cos(azimuth), 150 * std::cos(polar),
                 150 * std::sin(polar) * std::sin(azimuth));
      object.addVertex(&v);
    }
  }
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < segments; ++segment) {
      int next = (segment + 1) % segments;
      int a = ring * segments + segment, b = ring * segments + next;
      int c = (ring + 1) * segments + next, d = (ring + 1) * segments + segment;
      // Each quad whose ring plus segment leaves 3 modulo 4 is wound the other way.
      Face3D* face =
          (ring + segment) % 4 == 3 ? object.addFace(b, c, d, a) : object.addFace(a, d, c, b);
      face->setColor(Color(40 + ring * 20, 200 - segment * 10, 90));
      for (int i = 0; i < 4; ++i) {
        Face3D::vtx corner;
        face->getVertex(i, &corner);
        // Texture coordinates span 0..31 across each quad, matching the 32-by-32 texture of the
        // perspective test.
        corner.tx = (i == 1 || i == 2) ? 31 : 0;
        corner.ty = i >= 2 ? 31 : 0;
        corner.color = Color(60 * i, 255 - 50 * i, 30 * ring);
        face->setVertex(i, &corner);
      }
      // Kind 1 is Gouraud, kind 2 uses texture 0, kind 3 uses texture 5, and kinds 0 and 4 are
      // flat and untextured; every sixth segment is double-sided.
      const int kind = (ring * 3 + segment) % 5;
      face->setGouraud(kind == 1);
      face->setTexture(kind == 2 ? 0 : (kind == 3 ? 5 : -1));
      face->setDoubleSided(segment % 6 == 0);
    }
  }
  // Grid vertices follow the sphere's in a 7-by-7 lattice with a row stride of 7, so a+1 is the
  // right neighbour, a+7 the one below and a+8 the diagonal.
  const int base = object.getVertexCount();
  for (int j = 0; j <= 6; ++j) {
    for (int i = 0; i <= 6; ++i) {
      Vertex3D v(180 + i * 23.5f, -60 + j * 17.25f + i * 3, -100 + j * 31.0f);
      object.addVertex(&v);
    }
  }
  for (int j = 0; j < 6; ++j) {
    for (int i = 0; i < 6; ++i) {
      int a = base + j * 7 + i;
      // Cells whose i+j is a multiple of 3 split into two triangles that share the a to a+8
      // diagonal; the other cells stay quads.
      if ((i + j) % 3 == 0) {
        object.addFace(a, a + 1, a + 8);
        object.addFace(a, a + 8, a + 7);
      } else {
        object.addFace(a, a + 1, a + 8, a + 7);
      }
    }
  }
  // These three faces share the edge from base to base+1, and the second is wound the other way.
  object.addFace(base, base + 1, 0);
  object.addFace(base + 1, base, 5);
  object.addFace(base, base + 1, 40);
  // The repeated vertex base+2 collapses this face to a line.
  object.addFace(base + 2, base + 2, base + 9);
  // This face names an index ten past the last vertex.
  object.addFace(base + 3, base + 4, object.getVertexCount() + 10);
  return object;
}

bool samePictures(BITMAP* a, BITMAP* b) {
  // Only the pixel bytes of each row are compared, through the line pointers, so any row padding
  // is ignored. Bytes per pixel round the depth up, so 16 bits give 2 and a 384-wide row is 768
  // bytes; both bitmaps must share size and depth.
  const int rowBytes = a->w * ((bitmap_color_depth(a) + 7) / 8);
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(a->line[y], b->line[y], rowBytes) != 0) return false;
  }
  return true;
}

// The editor-wide hidden sets for one case, emptied afterwards.
struct HiddenEvery {
  // Hides face 1 and every every-th face after it, and vertex 2 and every every-th vertex after
  // it. It then copies the editor's sets so the reference drawing sees the same hidden parts; an
  // every of 0 leaves both sets empty.
  explicit HiddenEvery(int every, const Object3D& object) {
    EdUtils::clearHiddenVertices();
    EdUtils::clearHiddenFaces();
    if (every == 0) return;
    for (int f = 1; f < object.getFaceCount(); f += every) EdUtils::hideFace(f);
    for (int i = 2; i < object.getVertexCount(); i += every) EdUtils::hideVertex(i);
    for (int32_t f : EdUtils::getHiddenFaces()) faces.add(f);
    for (int32_t i : EdUtils::getHiddenVertices()) vertices.add(i);
  }
  // Clearing again keeps one case's hidden parts out of the next case.
  ~HiddenEvery() {
    EdUtils::clearHiddenVertices();
    EdUtils::clearHiddenFaces();
  }
  IndexList faces, vertices;
};

// Faces in a scrambled order with gaps, vertices every third: `share` of 0 selects nothing,
// 1 a single face, 2 many.
void select(const Object3D& object, int share, IndexList& vertices, IndexList& faces) {
  if (share == 0) return;
  if (share == 1) {
    faces.add(17);
    vertices.add(3);
    return;
  }
  for (int k = 0; k < object.getFaceCount(); ++k) {
    // Multiplying by 37 modulo the count scrambles the order, and faces with f % 4 == 1 are left
    // out to leave gaps.
    int f = (k * 37) % object.getFaceCount();
    if (f % 4 != 1) faces.add(f);
  }
  for (int i = 0; i < object.getVertexCount(); i += 3) vertices.add(i);
}

}  // namespace

TEST(ViewPictures, OrthographicViewsDrawThePlainPicture) {
  ASSERT_EQ(0, EditWindow::init());
  const Object3D object = mixedMesh();
  // The view draws a copy while the reference reads the const original, so both start from the
  // same mesh.
  Object3D shown = object;
  BITMAP* picture = create_bitmap(384, 384);
  BITMAP* expected = create_bitmap(384, 384);
  const struct {
    int viewType;
    float zoom, focusX, focusY, rotation;
    int hiddenEvery, selection;
    bool grid;
  } cases[] = {
      {0, 500, 0, 0, 0, 0, 0, true},     {1, 500, 0, 0, 0, 0, 2, true},
      {2, 500, 0, 0, 0, 7, 2, false},    {0, 120, 150, -40, 0, 0, 2, true},
      {1, 90, 200, 30, 0, 5, 1, true},   {2, 16000, 0, 0, 0, 0, 0, true},
      {0, 700, -60, 20, 16, 3, 2, true}, {1, 400, 10, 10, -40, 0, 2, false},
      {2, 60, -100, 0, 24, 0, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "view " << c.viewType << " zoom " << c.zoom << " rotation " << c.rotation
                 << " hidden " << c.hiddenEvery << " selection " << c.selection);
    HiddenEvery hidden(c.hiddenEvery, object);
    IndexList selectedVertices, selectedFaces;
    select(object, c.selection, selectedVertices, selectedFaces);
    EditWindow view;
    view.setObject(&shown);
    view.setBitmap(picture);
    view.setZoom(c.zoom);
    view.setFocusPoint(c.focusX, c.focusY);
    view.setGridStatus(c.grid);
    view.setGridStep(20);
    // View 0 takes the rotation as its third angle, and the other views take it as their second.
    view.setRotation(0, c.viewType == 0 ? 0 : c.rotation, c.viewType == 0 ? c.rotation : 0);
    Cursor3D cursor;
    cursor.setPosition(12, -30, 45);
    view.redraw(c.viewType, cursor, selectedVertices, selectedFaces);

    // The reference is built from the same view, so zoom, focus and rotation match.
    reference::BareOrthographic bare;
    bare.build(object, view, c.viewType, hidden.faces, hidden.vertices, selectedVertices,
               selectedFaces);
    clear_to_color(expected, Consts::COL_EDITOR_BG.allC());
    bare.draw(expected);
    // The cursor, buttons and rotated label are drawn onto the reference with the view's own code,
    // so only the mesh and grid come from the plain drawing.
    view.setBitmap(expected);
    view.drawCursor(cursor, c.viewType);
    view.drawButtons();
    if (view.isRotated(c.viewType)) {
      textout_ex(expected, font, "ROTATED VIEW !", 5, 372, makecol(255, 255, 255), -1);
    }
    EXPECT_TRUE(samePictures(picture, expected));
  }
  destroy_bitmap(expected);
  destroy_bitmap(picture);
  EditWindow::cleanup();
}

TEST(ViewPictures, PerspectiveViewDrawsThePlainPicture) {
  const Object3D object = mixedMesh();
  Object3D shown = object;
  BITMAP* texture = create_bitmap(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // A checkerboard of 4-pixel squares, so any wrongly mapped texel changes pixels.
      putpixel(texture, x, y, ((x / 4 + y / 4) & 1) ? makecol(250, 250, 250) : makecol(20, 90, 0));
    }
  }
  const struct {
    int width, height;
    float rotationX, rotationY, distance, focusX;
    bool culling;
    int hiddenEvery, selection;
    bool lit;
  } cases[] = {
      {384, 384, -20, 15, 1000, 0, true, 0, 0, false},
      {384, 384, -20, 15, 1000, 0, true, 0, 1, false},
      {384, 384, 40, -70, 400, 100, true, 4, 2, false},
      {384, 384, -64, 200, 120, 0, false, 0, 2, false},
      {384, 384, 10, 30, 50, 0, true, 6, 2, false},
      {384, 384, 0, 0, 50, 0, false, 0, 1, false},
      {1024, 768, -20, 15, 300, -150, true, 0, 2, false},
      {200, 150, 25, 100, 250, 40, true, 3, 0, false},
      // The lit preview, whole faces and faces cut by the near plane alike.
      {384, 384, 40, -70, 400, 100, true, 4, 2, true},
      {384, 384, 10, 30, 50, 0, false, 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << "x" << c.height << " rotation " << c.rotationX << ", " << c.rotationY
                 << " distance " << c.distance << " hidden " << c.hiddenEvery << " selection "
                 << c.selection << (c.lit ? " lit" : ""));
    HiddenEvery hidden(c.hiddenEvery, object);
    IndexList selectedVertices, selectedFaces;
    select(object, c.selection, selectedVertices, selectedFaces);
    BITMAP* picture = create_bitmap(c.width, c.height);
    BITMAP* expected = create_bitmap(c.width, c.height);
    // The z-buffer is made for the reference picture, and only the plain drawing uses it.
    ZBUFFER* zbuffer = create_zbuffer(expected);
    // axes gets the same settings as view but draws only its axis into the reference picture, so
    // the axis comes from the window's own code.
    PerspectWindow view, axes;
    for (PerspectWindow* each : {&view, &axes}) {
      each->setObject(&shown);
      each->setRotation(c.rotationX, c.rotationY, 0);
      each->setDistance(c.distance);
      each->setCamFocus(c.focusX, 0, 0);
      each->setBackfaceCulling(c.culling);
      each->setLitPreview(c.lit);
    }
    view.setBuffer(picture);
    axes.setBuffer(expected);
    // Only the view gets the texture through its table; the reference receives it directly in
    // build.
    view.appendTextureTable(texture);
    view.redraw(selectedVertices, selectedFaces);

    reference::BarePerspective::Settings settings;
    settings.rotationX = c.rotationX;
    settings.rotationY = c.rotationY;
    settings.distance = c.distance;
    settings.focus[0] = c.focusX;
    settings.backfaceCulling = c.culling;
    settings.lit = c.lit;
    reference::BarePerspective bare;
    bare.build(object, settings, c.width, c.height, texture, hidden.faces, hidden.vertices,
               selectedVertices, selectedFaces);
    clear_to_color(expected, Consts::COL_EDITOR_BG.allC());
    axes.drawAxis();
    bare.draw(expected, zbuffer);
    EXPECT_TRUE(samePictures(picture, expected));
    // Cleanup and freeing happen in each case because each case creates bitmaps at its own size.
    view.cleanup();
    axes.cleanup();
    destroy_zbuffer(zbuffer);
    destroy_bitmap(expected);
    destroy_bitmap(picture);
  }
  destroy_bitmap(texture);
}
