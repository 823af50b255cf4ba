// The references of the drawing benchmarks: the same Allegro calls the views make, on data
// worked out before the clock starts. BarePerspective holds the perspective view's polygons
// already placed, clipped, projected and culled, its outlines and its vertex marks;
// BareOrthographic an orthographic view's face outlines, centre marks and vertex marks in
// pixels. Drawing one of them is the least a frame of the same picture can cost.
#pragma once

#include <allegro.h>

#include <cmath>
#include <vector>

#include "app/Consts.h"
#include "editor/ClippedLine.h"
#include "editor/EditWindow.h"
#include "model/Camera3D.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

namespace bench {

// Precomputes one frame of an object's perspective or orthographic view so that drawing it costs
// only the Allegro calls themselves. Each class has a build step, which turns the object, view
// settings and index lists into ready pixel data, and a draw step, which only replays that data.
// build must run before draw and again whenever the object or settings change, since draw never
// looks at the object. BarePerspective builds in a fixed order: it places vertices in camera
// space, then rejects or clips, projects and culls each face, then clips selected outlines to the
// near plane. BareOrthographic maps each vertex through the view's screen coordinates once and
// shares those pixels among outlines, centres and marks.
struct Plus {
  int x, y, color;
};

struct Segment {
  double x1, y1, x2, y2;
  int color;
};

// A three-by-three cross centred on the point: a 3-pixel horizontal line and a 3-pixel vertical
// line.
inline void drawPlus(BITMAP* bitmap, const Plus& plus) {
  hline(bitmap, plus.x - 1, plus.y, plus.x + 1, plus.color);
  vline(bitmap, plus.x, plus.y - 1, plus.y + 1, plus.color);
}

// Clamps before the int cast, because converting an out-of-range float is undefined. For example,
// 3e9 becomes 1e8, and NaN fails the first test and becomes -1e8.
inline int pixelOf(float value) {
  const float limit = 1e8f;
  if (!(value > -limit)) return -static_cast<int>(limit);
  if (value > limit) return static_cast<int>(limit);
  return static_cast<int>(value);
}

class BarePerspective {
 public:
  struct Settings {
    float rotationX = -20, rotationY = 15, distance = 1000;
    bool backfaceCulling = true;
  };

  void build(const Object3D& object, const Settings& settings, int width, int height,
             BITMAP* texture, const IndexList& hiddenFaces, const IndexList& hiddenVertices,
             const IndexList& selectedVertices, const IndexList& selectedFaces) {
    // Scale and offset are both half the size, so x/z = -1 maps to the left edge and x/z = 1 to
    // the right. The integer division means a width of 641 gives 320.
    scaleX = offsetX = float(width / 2);
    scaleY = offsetY = float(height / 2);
    set_projection_viewport(0, 0, width, height);
    placeVertices(object, settings);
    polygons.clear();
    // Faces are gathered from the last index down, so the polygons list holds them in reverse face
    // order.
    for (int f = object.getFaceCount() - 1; f >= 0; --f) {
      if (!hiddenFaces.contains(f)) addFace(*object.getFace(f), settings, texture);
    }
    outlines.clear();
    // Selected faces are outlined without the hidden-face check.
    for (int32_t f : selectedFaces.items()) addOutline(*object.getFace(f));
    marks.clear();
    for (int i = 0; i < object.getVertexCount(); ++i) {
      const Vertex3D& v = camera[i];
      // Only vertices behind the eye (z < 0) lose their mark; those with z between 0 and 1 are
      // still marked, though faces are clipped at z = 1.
      if (hiddenVertices.contains(i) || v.z() < 0) continue;
      int color =
          (selectedVertices.contains(i) ? Consts::COL_VERTEX_SEL : Consts::COL_VERTEX).allC();
      marks.push_back({pixelOf(projectX(v.x(), v.z())), pixelOf(projectY(v.y(), v.z())), color});
    }
  }

  // The faces into `zbuffer`, then outlines and marks; the background and axes are the
  // caller's.
  void draw(BITMAP* buffer, ZBUFFER* zbuffer) const {
    set_zbuffer(zbuffer);
    // Allegro's z-buffer holds 1/z, so clearing it to 0 puts every pixel infinitely far away
    // before the faces are drawn.
    clear_zbuffer(zbuffer, 0);
    for (const Polygon& polygon : polygons) {
      V3D_f* corners[MAX_CORNERS];
      // The Allegro calls take non-const corner pointers, and draw is const.
      for (int i = 0; i < polygon.count; ++i) corners[i] = const_cast<V3D_f*>(&polygon.corners[i]);
      int type = polygon.type | POLYTYPE_ZBUF;
      // Three and four corners have dedicated calls; a face that clipping has given more corners
      // goes to polygon3d_f.
      if (polygon.count == 3) {
        triangle3d_f(buffer, type, polygon.texture, corners[0], corners[1], corners[2]);
      } else if (polygon.count == 4) {
        quad3d_f(buffer, type, polygon.texture, corners[0], corners[1], corners[2], corners[3]);
      } else {
        polygon3d_f(buffer, type, polygon.texture, polygon.count, corners);
      }
    }
    for (const Segment& s : outlines) ClippedLine::draw(buffer, s.x1, s.y1, s.x2, s.y2, s.color);
    for (const Plus& plus : marks) drawPlus(buffer, plus);
  }

  std::size_t polygonCount() const { return polygons.size(); }

 private:
  static const int MAX_CORNERS = 64;
  // Each polygon stores a fixed array of MAX_CORNERS corners, so push_back copies all 64 whatever
  // the count.
  struct Polygon {
    int type;
    BITMAP* texture;
    int count;
    V3D_f corners[MAX_CORNERS];
  };

  // With x = 50, z = 100 and a scale and offset of 320, the result is 0.5 * 320 + 320 = 480.
  float projectX(float x, float z) const { return x * (1.0f / z) * scaleX + offsetX; }
  float projectY(float y, float z) const { return y * (1.0f / z) * scaleY + offsetY; }

  // The view's camera: orbiting the origin at the distance, height from the x angle and
  // heading from the y angle, up at -y; world x reversed.
  void placeVertices(const Object3D& object, const Settings& settings) {
    // The camera is rotated twice from the same start at the given distance: the x rotation
    // supplies only the height, then the y rotation from a reset position supplies the heading.
    // The final position joins the two.
    Camera3D eye;
    eye.setUpVector(0, -1, 0);
    eye.setFocus(0, 0, 0);
    eye.setPosition(0, 0, settings.distance);
    eye.rotate(settings.rotationX, 0, 0);
    float height = eye.getPosition().y();
    eye.setPosition(0, 0, settings.distance);
    eye.rotate(0, settings.rotationY, 0);
    Vector3D heading = eye.getPosition();
    eye.setPosition(heading.x(), height, heading.z());
    MATRIX_f matrix;
    eye.getCameraMatrix(&matrix);
    camera.clear();
    for (int i = 0; i < object.getVertexCount(); ++i) {
      const Vertex3D* v = object.getVertex(i);
      float x, y, z;
      apply_matrix_f(&matrix, -v->x(), v->y(), v->z(), &x, &y, &z);
      camera.emplace_back(x, y, z);
    }
  }

  // Bits for a 90-degree view volume: 1 left of x = -z, 2 right of x = z, 4 and 8 the same for y,
  // 16 nearer than z = 1. For example, (5, 0, 2) gives 2.
  static int outcode(float x, float y, float z) {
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
    if (z < 1) code |= 16;
    return code;
  }

  void addFace(const Face3D& face, const Settings& settings, BITMAP* texture) {
    int count = face.getVertexCount();
    Polygon polygon;
    // allOutside starts with every bit set and is ANDed, so it stays nonzero only when all corners
    // lie beyond the same plane, and the face is dropped. A nonzero anyOutside means the face
    // needs clipping.
    int allOutside = ~0, anyOutside = 0;
    int flatColor = face.getColor().allC();
    // Only faces whose texture index is 0 are textured; the rest are Gouraud or flat.
    bool textured = texture && face.getTexture() == 0;
    polygon.type = textured ? POLYTYPE_PTEX : (face.isGourauded() ? POLYTYPE_GCOL : POLYTYPE_FLAT);
    polygon.texture = textured ? texture : nullptr;
    V3D_f corners[4];
    for (int i = 0; i < count; ++i) {
      const Face3D::vtx& corner = face.corner(i);
      const Vertex3D& v = camera[corner.index];
      int color = face.isGourauded() ? corner.color.allC() : flatColor;
      corners[i] = {v.x(), v.y(), v.z(), float(corner.tx), float(corner.ty), color};
      int code = outcode(v.x(), v.y(), v.z());
      allOutside &= code;
      anyOutside |= code;
    }
    if (allOutside) return;
    polygon.count = count;
    for (int i = 0; i < count; ++i) polygon.corners[i] = corners[i];
    if (anyOutside) {
      int clipType = polygon.type;
      // The packed colour is swapped for 24-bit RGB so that clip3d_f interpolates each channel
      // with POLYTYPE_GRGB; makecol packs the result back after clipping.
      if (polygon.type == POLYTYPE_GCOL) {
        clipType = POLYTYPE_GRGB;
        for (int i = 0; i < count; ++i) {
          const Color& c = face.corner(i).color;
          corners[i].c = c.r() << 16 | c.g() << 8 | c.b();
        }
      }
      const V3D_f* input[4] = {&corners[0], &corners[1], &corners[2], &corners[3]};
      V3D_f scratch[MAX_CORNERS];
      V3D_f* out[MAX_CORNERS];
      V3D_f* scratchPointers[MAX_CORNERS];
      int flags[MAX_CORNERS];
      for (int i = 0; i < MAX_CORNERS; ++i) {
        out[i] = &polygon.corners[i];
        scratchPointers[i] = &scratch[i];
      }
      polygon.count = clip3d_f(clipType, 1.0f, 1.0f, count, input, out, scratchPointers, flags);
      // Fewer than three corners left after clipping means nothing of the face is visible.
      if (polygon.count < 3) return;
      for (int i = 0; i < polygon.count; ++i) {
        V3D_f clipped = *out[i];
        if (polygon.type == POLYTYPE_GCOL) {
          clipped.c = makecol((clipped.c >> 16) & 255, (clipped.c >> 8) & 255, clipped.c & 255);
        } else if (polygon.type == POLYTYPE_FLAT) {
          clipped.c = flatColor;
        }
        scratch[i] = clipped;
      }
      for (int i = 0; i < polygon.count; ++i) polygon.corners[i] = scratch[i];
    }
    // Every corner now has z of at least 1: bit 16 was clear or the clip removed it, so the divide
    // in projectX is safe.
    for (int i = 0; i < polygon.count; ++i) {
      V3D_f& c = polygon.corners[i];
      float x = projectX(c.x, c.z), y = projectY(c.y, c.z);
      c.x = x;
      c.y = y;
    }
    // The normal is taken on screen coordinates; a positive value drops the face unless culling is
    // off or the face is double-sided.
    if (settings.backfaceCulling && !face.isDoubleSided() &&
        polygon_z_normal_f(&polygon.corners[0], &polygon.corners[1], &polygon.corners[2]) > 0) {
      return;
    }
    polygons.push_back(polygon);
  }

  void addOutline(const Face3D& face) {
    int count = face.getVertexCount();
    for (int i = 0; i < count; ++i) {
      // A corner behind the eye drops the whole outline; corners between z = 0 and z = 1 are
      // handled edge by edge below.
      if (camera[face.corner(i).index].z() < 0) return;
    }
    const int white = makecol(255, 255, 255);
    for (int i = 0; i < count; ++i) {
      const Vertex3D& a = camera[face.corner(i).index];
      const Vertex3D& b = camera[face.corner((i + 1) % count).index];
      double from[3] = {a.x(), a.y(), a.z()}, to[3] = {b.x(), b.y(), b.z()};
      // An edge wholly in front of the near plane is skipped.
      if (from[2] < 1 && to[2] < 1) continue;
      if (from[2] < 1 || to[2] < 1) {
        double* behind = from[2] < 1 ? from : to;
        const double* front = from[2] < 1 ? to : from;
        // The endpoint behind the plane slides along the edge to z = 1. For example, front z = 5
        // and behind z = 0.5 give t = (1 - 5) / (0.5 - 5) ≈ 0.889.
        double t = (1 - front[2]) / (behind[2] - front[2]);
        for (int k = 0; k < 3; ++k) behind[k] = front[k] + t * (behind[k] - front[k]);
        behind[2] = 1;
      }
      outlines.push_back(
          {projectX(float(from[0]), float(from[2])), projectY(float(from[1]), float(from[2])),
           projectX(float(to[0]), float(to[2])), projectY(float(to[1]), float(to[2])), white});
    }
  }

  float scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
  std::vector<Vertex3D> camera;
  std::vector<Polygon> polygons;
  std::vector<Segment> outlines;
  std::vector<Plus> marks;
};

// An orthographic view without rotation: every face outline that is not hidden, each with its
// centre mark, the selected outlines again in their colour, and the vertex marks.
class BareOrthographic {
 public:
  void build(const Object3D& object, const EditWindow& view, int viewType,
             const IndexList& hiddenFaces, const IndexList& hiddenVertices,
             const IndexList& selectedVertices, const IndexList& selectedFaces) {
    std::vector<int> xs(object.getVertexCount()), ys(object.getVertexCount());
    for (int i = 0; i < object.getVertexCount(); ++i) {
      const Vertex3D* v = object.getVertex(i);
      // View type 0 uses x across and z down, type 1 uses x and y, and type 2 uses z and y.
      float across = viewType == 2 ? v->z() : v->x();
      float down = viewType == 0 ? v->z() : v->y();
      xs[i] = view.getScreenX(across);
      ys[i] = view.getScreenY(down);
    }
    outlines.clear();
    auto addFace = [&](const Face3D& face, bool selected) {
      Outline outline;
      outline.count = face.getVertexCount();
      outline.color = (selected ? Consts::COL_FACE_EDGE_SEL : Consts::COL_FACE_EDGE).allC();
      // Sums are kept as long, and the centre is truncated. For example, x values 10, 11 and 13
      // give 34 / 3 = 11.
      long sumX = 0, sumY = 0;
      for (int i = 0; i < outline.count; ++i) {
        int a = face.corner(i).index;
        outline.x[i] = xs[a];
        outline.y[i] = ys[a];
        sumX += xs[a];
        sumY += ys[a];
      }
      outline.centre = {int(sumX / outline.count), int(sumY / outline.count),
                        Consts::COL_FACE_SELECT_POINT.allC()};
      outlines.push_back(outline);
    };
    for (int f = 0; f < object.getFaceCount(); ++f) {
      if (!hiddenFaces.contains(f)) addFace(*object.getFace(f), false);
    }
    // Selected faces are added again after the others, hidden or not, so their colour is drawn on
    // top.
    for (int32_t f : selectedFaces.items()) addFace(*object.getFace(f), true);
    marks.clear();
    for (int i = 0; i < object.getVertexCount(); ++i) {
      if (hiddenVertices.contains(i)) continue;
      int color =
          (selectedVertices.contains(i) ? Consts::COL_VERTEX_SEL : Consts::COL_VERTEX).allC();
      marks.push_back({xs[i], ys[i], color});
    }
  }

  void draw(BITMAP* bitmap) const {
    for (const Outline& o : outlines) {
      for (int i = 0; i < o.count; ++i) {
        // The last corner joins back to the first, closing the outline.
        int next = (i + 1) % o.count;
        ClippedLine::draw(bitmap, o.x[i], o.y[i], o.x[next], o.y[next], o.color);
      }
      drawPlus(bitmap, o.centre);
    }
    for (const Plus& plus : marks) drawPlus(bitmap, plus);
  }

 private:
  struct Outline {
    int count, color;
    // Room for four corners per outline.
    int x[4], y[4];
    Plus centre;
  };
  std::vector<Outline> outlines;
  std::vector<Plus> marks;
};

}  // namespace bench
