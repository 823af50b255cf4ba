// Thumbnails through PerspectWindow on a memory bitmap.
#include "cli/Thumbnail.h"

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "editor/PerspectWindow.h"
#include "model/Object3D.h"
#include "textures/TexManager.h"

namespace {

// A fitted object is scaled to this radius; the camera then stands far enough back for the
// view's field of view (40 of 256 to a turn, half of it 28.125 degrees) with a margin.
const float FIT_RADIUS = 300;
const float FIT_DISTANCE = FIT_RADIUS / 0.4714f * 1.15f;
// Light on faces turned away from the camera never falls below this share.
const float AMBIENT = 0.3f;

struct Sphere {
  float x = 0, y = 0, z = 0, radius = 0;
};

// The centre of the bounding box and the farthest vertex from it.
Sphere boundingSphere(const Object3D& object) {
  Sphere sphere;
  Vector3D low, high;
  if (!object.getBounds(low, high)) return sphere;
  sphere.x = (low.x() + high.x()) / 2;
  sphere.y = (low.y() + high.y()) / 2;
  sphere.z = (low.z() + high.z()) / 2;
  for (int i = 0; i < object.getVertexCount(); ++i) {
    const Vertex3D& v = *object.getVertex(i);
    float dx = v.x() - sphere.x, dy = v.y() - sphere.y, dz = v.z() - sphere.z;
    sphere.radius = std::max(sphere.radius, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  return sphere;
}

// The unit normal on a face's front side. Our world is left-handed (interchange/Axes.h), so
// the front side is the negated right-hand cross product; Newell's sum copes with quads that
// are not quite flat. Zero when the face has no area.
Vector3D frontNormal(const Object3D& object, const Face3D& face) {
  double nx = 0, ny = 0, nz = 0;
  const int count = face.getVertexCount();
  for (int i = 0; i < count; ++i) {
    const Vertex3D* a = object.getVertex(face.corner(i).index);
    const Vertex3D* b = object.getVertex(face.corner((i + 1) % count).index);
    if (!a || !b) return Vector3D();
    nx += (double(a->y()) - b->y()) * (double(a->z()) + b->z());
    ny += (double(a->z()) - b->z()) * (double(a->x()) + b->x());
    nz += (double(a->x()) - b->x()) * (double(a->y()) + b->y());
  }
  double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(length > 0)) return Vector3D();
  return Vector3D(float(-nx / length), float(-ny / length), float(-nz / length));
}

// Darkened copies of the set's bitmaps, one per texture and light level, appended to the
// view's texture table and released with this.
class LitTextures {
 public:
  LitTextures(std::vector<BITMAP*>& table) : table(table) {}
  ~LitTextures() {
    for (BITMAP* copy : copies) destroy_bitmap(copy);
  }
  LitTextures(const LitTextures&) = delete;
  LitTextures& operator=(const LitTextures&) = delete;

  // The table index of the texture at `percent` of its brightness; -1 without one.
  int at(int texture, int percent) {
    if (texture < 0 || texture >= originals() || !table[texture]) return -1;
    auto found = indices.find({texture, percent});
    if (found != indices.end()) return found->second;
    BITMAP* source = table[texture];
    BITMAP* copy = create_bitmap_ex(bitmap_color_depth(source), source->w, source->h);
    if (!copy) return texture;
    const int depth = bitmap_color_depth(source);
    for (int y = 0; y < source->h; ++y) {
      for (int x = 0; x < source->w; ++x) {
        int c = getpixel(source, x, y);
        putpixel(copy, x, y,
                 makecol_depth(depth, getr_depth(depth, c) * percent / 100,
                               getg_depth(depth, c) * percent / 100,
                               getb_depth(depth, c) * percent / 100));
      }
    }
    copies.push_back(copy);
    table.push_back(copy);
    return indices[{texture, percent}] = static_cast<int>(table.size()) - 1;
  }

 private:
  int originals() const { return static_cast<int>(table.size() - copies.size()); }

  std::vector<BITMAP*>& table;
  std::vector<BITMAP*> copies;
  std::map<std::pair<int, int>, int> indices;
};

// Light comes from the camera: a face turned square to it keeps its colours, one seen edge
// on keeps the ambient share.
void applyLighting(Object3D& object, const Vector3D& toCamera, LitTextures& litTextures) {
  Vector3D light = toCamera;
  if (!(light.length() > 0)) return;
  light.normalize();
  for (int i = 0; i < object.getFaceCount(); ++i) {
    Face3D face = *object.getFace(i);
    Vector3D normal = frontNormal(object, face);
    float facing = normal.x() * light.x() + normal.y() * light.y() + normal.z() * light.z();
    if (normal.length() == 0) facing = 1;
    if (face.isDoubleSided()) facing = std::fabs(facing);
    float level = AMBIENT + (1 - AMBIENT) * std::max(0.0f, facing);
    // Steps of 5 % keep the number of darkened texture copies small.
    int percent = static_cast<int>(std::lround(level * 20)) * 5;
    Color color = face.getColor();
    color.scale(percent);
    face.setColor(color);
    for (int j = 0; j < face.getVertexCount(); ++j) {
      Face3D::vtx corner;
      face.getVertex(j, &corner);
      corner.color.scale(percent);
      face.setVertex(j, &corner);
    }
    int lit = litTextures.at(face.getTexture(), percent);
    if (lit >= 0) face.setTexture(lit);
    object.repFace(&face, i);
  }
}

}  // namespace

BITMAP* renderThumbnail(const Object3D& object, const TexManager& textures,
                        const ThumbnailOptions& options) {
  if (options.width <= 0 || options.height <= 0) return nullptr;
  const int side = std::max(options.width, options.height);
  BITMAP* square = create_bitmap(side, side);
  BITMAP* picture = create_bitmap(options.width, options.height);
  if (!square || !picture) {
    if (square) destroy_bitmap(square);
    if (picture) destroy_bitmap(picture);
    return nullptr;
  }

  Object3D shown;
  object.clone(&shown);
  PerspectWindow view;
  view.setBuffer(square);
  view.setObject(&shown);
  view.setRotation(options.pitch, options.heading, 0);
  const Sphere sphere = boundingSphere(object);
  if (options.distance > 0) {
    view.setCamFocus(sphere.x, sphere.y, sphere.z);
    view.setDistance(options.distance);
  } else {
    // Centred and scaled to a fixed size, any object fits the view's distance range; a
    // picture narrower one way than the other fits the object to its narrow side.
    float fitted = FIT_RADIUS * std::min(options.width, options.height) / side;
    float scale = sphere.radius > 0 ? fitted / sphere.radius : 1;
    for (int i = 0; i < shown.getVertexCount(); ++i) {
      Vertex3D& v = *shown.getVertex(i);
      v.setCoords((v.x() - sphere.x) * scale, (v.y() - sphere.y) * scale,
                  (v.z() - sphere.z) * scale);
    }
    view.setDistance(FIT_DISTANCE);
  }

  std::vector<BITMAP*> table;
  for (int i = 0; i < textures.getTextureCount(); ++i) {
    table.push_back(textures.getTexture(i)->getBitmap());
  }
  LitTextures litTextures(table);
  if (options.lit) applyLighting(shown, view.getCameraOffset(), litTextures);
  view.setTextureTable(table);

  view.fetchVertexData();
  view.clearWindow();
  view.renderView();
  blit(square, picture, (side - options.width) / 2, (side - options.height) / 2, 0, 0,
       options.width, options.height);
  view.setBuffer(nullptr);
  destroy_bitmap(square);
  return picture;
}
