// The views' pictures drawn the plain way: each step of the views' drawing, in its plain
// order, made with Allegro's own calls on data worked out beforehand. The picture tests
// hold the views to these pixel for pixel; the drawing benchmarks time them as the least a
// frame of the same picture can cost.
//
// BarePerspective holds the perspective view's polygons placed, clipped, projected and culled,
// the selected faces' outlines and the vertex marks; BareOrthographic an orthographic view's
// grid dots, face outlines with their centre marks, and vertex marks, in pixels.
//
// Marks, dots and lines go through Allegro's calls (ALLEGRO, for the tests, which hold the
// views to Allegro's own pixels) or through the pixel writer (DIRECT, for the benchmarks, the
// cheapest way to the same pixels).
#pragma once

#include <allegro.h>

#include <cmath>
#include <vector>

#include "app/Consts.h"
#include "editor/ClippedLine.h"
#include "editor/EditWindow.h"
#include "editor/PerspectWindow.h"
#include "editor/PixelWriter.h"
#include "model/Camera3D.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

namespace reference {

struct Plus {
  int x, y, color;
};

struct Segment {
  double x1, y1, x2, y2;
  int color;
};

enum Drawing { ALLEGRO, DIRECT };

// Marks, dots and lines in one of the two ways.
class Pen {
 public:
  Pen(BITMAP* bitmap, Drawing drawing) : bitmap(bitmap), drawing(drawing), writer(bitmap) {}
  void plus(const Plus& plus) {
    if (drawing == DIRECT) {
      writer.plus(plus.x, plus.y, plus.color);
      return;
    }
    hline(bitmap, plus.x - 1, plus.y, plus.x + 1, plus.color);
    vline(bitmap, plus.x, plus.y - 1, plus.y + 1, plus.color);
  }
  void dot(const Plus& dot) {
    if (drawing == DIRECT) {
      writer.pixel(dot.x, dot.y, dot.color);
    } else {
      putpixel(bitmap, dot.x, dot.y, dot.color);
    }
  }
  void line(double x1, double y1, double x2, double y2, int color) {
    if (drawing == DIRECT) {
      ClippedLine::draw(writer, x1, y1, x2, y2, color);
    } else {
      ClippedLine::draw(bitmap, x1, y1, x2, y2, color);
    }
  }

 private:
  BITMAP* bitmap;
  Drawing drawing;
  PixelWriter writer;
};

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
    float focus[3] = {0, 0, 0};
    bool backfaceCulling = true;
    bool lit = false;  // the lit preview
  };

  void build(const Object3D& object, const Settings& settings, int width, int height,
             BITMAP* texture, const IndexList& hiddenFaces, const IndexList& hiddenVertices,
             const IndexList& selectedVertices, const IndexList& selectedFaces) {
    this->width = width;
    this->height = height;
    scaleX = offsetX = float(width / 2);
    scaleY = offsetY = float(height / 2);
    set_projection_viewport(0, 0, width, height);
    placeVertices(object, settings);
    polygons.clear();
    for (int f = object.getFaceCount() - 1; f >= 0; --f) {
      if (!hiddenFaces.contains(f)) addFace(*object.getFace(f), settings, texture);
    }
    outlines.clear();
    numerals.clear();
    for (int32_t f : selectedFaces.items()) {
      if (const Face3D* face = object.getFace(f)) addOutline(*face, selectedFaces.size() == 1);
    }
    marks.clear();
    for (int i = 0; i < object.getVertexCount(); ++i) {
      const Vertex3D& v = camera[i];
      if (hiddenVertices.contains(i) || v.z() < 0) continue;
      int color =
          (selectedVertices.contains(i) ? Consts::COL_VERTEX_SEL : Consts::COL_VERTEX).allC();
      marks.push_back({pixelOf(projectX(v.x(), v.z())), pixelOf(projectY(v.y(), v.z())), color});
    }
  }

  // The faces into `zbuffer`, then outlines and marks; the background and axes are the
  // caller's.
  void draw(BITMAP* buffer, ZBUFFER* zbuffer, Drawing drawing = ALLEGRO) const {
    set_zbuffer(zbuffer);
    clear_zbuffer(zbuffer, 0);
    for (const Polygon& polygon : polygons) {
      V3D_f* corners[MAX_CORNERS];
      for (int i = 0; i < polygon.count; ++i) corners[i] = const_cast<V3D_f*>(&polygon.corners[i]);
      int type = polygon.type | POLYTYPE_ZBUF;
      if (polygon.count == 3) {
        triangle3d_f(buffer, type, polygon.texture, corners[0], corners[1], corners[2]);
      } else if (polygon.count == 4) {
        quad3d_f(buffer, type, polygon.texture, corners[0], corners[1], corners[2], corners[3]);
      } else {
        polygon3d_f(buffer, type, polygon.texture, polygon.count, corners);
      }
    }
    Pen pen(buffer, drawing);
    for (const Segment& s : outlines) pen.line(s.x1, s.y1, s.x2, s.y2, s.color);
    for (const Numeral& numeral : numerals) drawNumeral(buffer, numeral);
    for (const Plus& plus : marks) pen.plus(plus);
  }

  std::size_t polygonCount() const { return polygons.size(); }

 private:
  static const int MAX_CORNERS = 64;
  struct Polygon {
    int type;
    BITMAP* texture;
    int count;
    V3D_f corners[MAX_CORNERS];
  };

  float projectX(float x, float z) const { return x * (1.0f / z) * scaleX + offsetX; }
  float projectY(float y, float z) const { return y * (1.0f / z) * scaleY + offsetY; }

  // The view's camera: orbiting the origin at the distance, height from the x angle and
  // heading from the y angle, up at -y; world x reversed.
  void placeVertices(const Object3D& object, const Settings& settings) {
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
      apply_matrix_f(&matrix, settings.focus[0] - v->x(), v->y() - settings.focus[1],
                     v->z() - settings.focus[2], &x, &y, &z);
      camera.emplace_back(x, y, z);
    }
  }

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
    int allOutside = ~0, anyOutside = 0;
    bool textured = texture && face.getTexture() == 0;
    polygon.type = textured ? POLYTYPE_PTEX : (face.isGourauded() ? POLYTYPE_GCOL : POLYTYPE_FLAT);
    polygon.texture = textured ? texture : nullptr;
    Vertex3D positions[4];
    for (int i = 0; i < count; ++i) {
      const int index = face.corner(i).index;
      if (index < 0 || index >= static_cast<int>(camera.size())) return;
      positions[i] = camera[index];
    }
    // The lit preview scales flat and Gouraud colours alike by the face's brightness.
    const float brightness =
        settings.lit && !textured ? PerspectWindow::headlightFactor(positions, count) : 1;
    Color colors[4];
    for (int i = 0; i < count; ++i)
      colors[i] = PerspectWindow::shaded(face.corner(i).color, brightness);
    int flatColor = PerspectWindow::shaded(face.getColor(), brightness).allC();
    V3D_f corners[4];
    for (int i = 0; i < count; ++i) {
      const Face3D::vtx& corner = face.corner(i);
      const Vertex3D& v = positions[i];
      int color = face.isGourauded() ? colors[i].allC() : flatColor;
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
      if (polygon.type == POLYTYPE_GCOL) {
        clipType = POLYTYPE_GRGB;
        for (int i = 0; i < count; ++i) {
          const Color& c = colors[i];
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
    for (int i = 0; i < polygon.count; ++i) {
      V3D_f& c = polygon.corners[i];
      float x = projectX(c.x, c.z), y = projectY(c.y, c.z);
      c.x = x;
      c.y = y;
    }
    if (settings.backfaceCulling && !face.isDoubleSided() &&
        polygon_z_normal_f(&polygon.corners[0], &polygon.corners[1], &polygon.corners[2]) > 0) {
      return;
    }
    polygons.push_back(polygon);
  }

  struct Numeral {
    int corner, x, y, color;
  };

  // A corner's Roman numeral: strokes from 3 to 7 pixels below the corner.
  static void drawNumeral(BITMAP* buffer, const Numeral& numeral) {
    const int corner = numeral.corner, x = numeral.x, y = numeral.y;
    const int top = y + 3, bottom = y + 7, c = numeral.color;
    if (corner == 0) vline(buffer, x + 3, top, bottom, c);
    if (corner == 1) {
      for (int dx : {2, 5}) vline(buffer, x + dx, top, bottom, c);
    }
    if (corner == 2) {
      for (int dx : {2, 5, 8}) vline(buffer, x + dx, top, bottom, c);
    }
    if (corner == 3) {
      vline(buffer, x + 2, top, bottom, c);
      line(buffer, x + 4, top, x + 7, bottom, c);
      line(buffer, x + 7, bottom, x + 10, top, c);
    }
  }

  void addOutline(const Face3D& face, bool numbered) {
    int count = face.getVertexCount();
    for (int i = 0; i < count; ++i) {
      int index = face.corner(i).index;
      if (index < 0 || index >= static_cast<int>(camera.size()) || camera[index].z() < 0) return;
    }
    const int white = makecol(255, 255, 255);
    for (int i = 0; i < count; ++i) {
      const Vertex3D& a = camera[face.corner(i).index];
      const Vertex3D& b = camera[face.corner((i + 1) % count).index];
      double from[3] = {a.x(), a.y(), a.z()}, to[3] = {b.x(), b.y(), b.z()};
      if (from[2] < 1 && to[2] < 1) continue;
      if (from[2] < 1 || to[2] < 1) {
        double* behind = from[2] < 1 ? from : to;
        const double* front = from[2] < 1 ? to : from;
        double t = (1 - front[2]) / (behind[2] - front[2]);
        for (int k = 0; k < 3; ++k) behind[k] = front[k] + t * (behind[k] - front[k]);
        behind[2] = 1;
      }
      outlines.push_back(
          {projectX(float(from[0]), float(from[2])), projectY(float(from[1]), float(from[2])),
           projectX(float(to[0]), float(to[2])), projectY(float(to[1]), float(to[2])), white});
    }
    if (!numbered) return;
    for (int i = 0; i < count; ++i) {
      const Vertex3D& c = camera[face.corner(i).index];
      int x = pixelOf(projectX(c.x(), c.z())), y = pixelOf(projectY(c.y(), c.z()));
      // A numeral reaches 10 pixels right and 7 down; those of far-off corners are not seen.
      if (x < -16 || y < -16 || x > width || y > height) continue;
      numerals.push_back({i, x, y, white});
    }
  }

  int width = 0, height = 0;
  float scaleX = 0, scaleY = 0, offsetX = 0, offsetY = 0;
  std::vector<Vertex3D> camera;
  std::vector<Polygon> polygons;
  std::vector<Segment> outlines;
  std::vector<Numeral> numerals;
  std::vector<Plus> marks;
};

// An orthographic view: the axes, the grid dots, every face outline that is not hidden with its
// centre mark, the selected outlines again in their colour, and the vertex marks. The cursor and
// the buttons are drawn by the view's own calls.
class BareOrthographic {
 public:
  void build(const Object3D& object, const EditWindow& view, int viewType,
             const IndexList& hiddenFaces, const IndexList& hiddenVertices,
             const IndexList& selectedVertices, const IndexList& selectedFaces) {
    float rx, ry, rz;
    view.getRotation(&rx, &ry, &rz);
    MATRIX_f rotation;
    get_rotation_matrix_f(&rotation, rx, ry, rz);
    const int count = object.getVertexCount();
    std::vector<int> xs(count), ys(count);
    for (int i = 0; i < count; ++i) {
      const Vertex3D* v = object.getVertex(i);
      float x, y, z;
      apply_matrix_f(&rotation, v->x(), v->y(), v->z(), &x, &y, &z);
      float across = viewType == 0 || viewType == 1 ? x : z;
      float down = viewType == 0 ? z : y;
      xs[i] = view.getScreenX(across);
      ys[i] = view.getScreenY(down);
    }
    gridDots(view);
    axisX = view.getScreenX(0);
    axisY = view.getScreenY(0);
    outlines.clear();
    auto addFace = [&](const Face3D& face, bool selected) {
      Outline outline;
      outline.count = face.getVertexCount();
      outline.color = (selected ? Consts::COL_FACE_EDGE_SEL : Consts::COL_FACE_EDGE).allC();
      long sumX = 0, sumY = 0;
      for (int i = 0; i < outline.count; ++i) {
        int a = face.corner(i).index;
        if (a < 0 || a >= count) return;  // a face naming no vertex is not drawn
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
    for (int32_t f : selectedFaces.items()) {
      if (const Face3D* face = object.getFace(f)) addFace(*face, true);
    }
    marks.clear();
    for (int i = 0; i < count; ++i) {
      if (hiddenVertices.contains(i)) continue;
      int color =
          (selectedVertices.contains(i) ? Consts::COL_VERTEX_SEL : Consts::COL_VERTEX).allC();
      marks.push_back({xs[i], ys[i], color});
    }
  }

  // The axes, grid dots, outlines and marks, over the background.
  void draw(BITMAP* bitmap, Drawing drawing = ALLEGRO) const {
    const int axis = Consts::COL_AXIS_COLOR.allC();
    if (axisX >= 0 && axisX < bitmap->w) vline(bitmap, axisX, 0, bitmap->h - 1, axis);
    if (axisY >= 0 && axisY < bitmap->h) hline(bitmap, 0, axisY, bitmap->w - 1, axis);
    Pen pen(bitmap, drawing);
    for (const Plus& dot : dots) pen.dot(dot);
    for (const Outline& o : outlines) {
      for (int i = 0; i < o.count; ++i) {
        int next = (i + 1) % o.count;
        pen.line(o.x[i], o.y[i], o.x[next], o.y[next], o.color);
      }
      pen.plus(o.centre);
    }
    for (const Plus& plus : marks) pen.plus(plus);
  }

 private:
  struct Outline {
    int count, color;
    int x[4], y[4];
    Plus centre;
  };

  // Dots every `spacing` world units from the grid point at or before the focus, in all four
  // directions, the spacing grown tenfold until dots are more than 4 pixels apart.
  void gridDots(const EditWindow& view) {
    dots.clear();
    if (!view.getGridStatus()) return;
    const float step = view.getGridStep(), zoom = view.getZoom();
    float spacing = step;
    while (view.getScreenX(spacing) - view.getScreenX(0) <= 4 && spacing <= zoom) spacing *= 10;
    float focusX, focusY;
    view.getFocusPoint(focusX, focusY);
    const float baseX = std::floor(focusX / step) * step, baseY = std::floor(focusY / step) * step;
    const int color = Consts::COL_GRID_COLOR.allC();
    for (int i = 0; baseX + i * spacing < baseX + zoom; ++i) {
      for (int j = 0; baseY + j * spacing < baseY + zoom; ++j) {
        for (int sx : {-1, 1}) {
          for (int sy : {-1, 1}) {
            dots.push_back({view.getScreenX(baseX + sx * i * spacing),
                            view.getScreenY(baseY + sy * j * spacing), color});
          }
        }
      }
    }
  }

  int axisX = 0, axisY = 0;
  std::vector<Plus> dots;
  std::vector<Outline> outlines;
  std::vector<Plus> marks;
};

}  // namespace reference
