// Binary STL.
#include "interchange/StlFile.h"

#include <cmath>
#include <cstring>

#include "interchange/Axes.h"
#include "interchange/BinaryWriter.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"

namespace {

// The unit normal of the counter-clockwise triangle a, b, c; zero when it has no area.
Point3 normalOf(const Point3& a, const Point3& b, const Point3& c) {
  double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  // The cross product of edges ab and ac points out of the counter-clockwise front side.
  double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  // A zero, NaN or infinite length (a triangle with no area, or huge coordinates) yields the zero
  // normal instead of a division result.
  if (!(length > 0) || !std::isfinite(length)) return {0, 0, 0};
  return {float(nx / length), float(ny / length), float(nz / length)};
}

void writePoint(std::ostream& out, const Point3& p) {
  writeFloat(out, p.x);
  writeFloat(out, p.y);
  writeFloat(out, p.z);
}

}  // namespace

uint32_t StlFile::triangleCount(const Object3D& object) {
  uint32_t count = 0;
  // A face of n corners becomes n − 2 fan triangles, so a quad gives 2. The header count written
  // from this must equal the records the loop below writes.
  for (int i = 0; i < object.getFaceCount(); ++i) count += object.getFace(i)->getVertexCount() - 2;
  return count;
}

void StlFile::write(const Object3D& object, std::ostream& out) {
  // Readers take a header that begins with "solid" for a text STL, so this one never does.
  char header[HEADER_BYTES] = {};
  const char* title = "Quadrimesh object, z up";
  std::memcpy(header, title, std::strlen(title));
  out.write(header, HEADER_BYTES);
  writeU32(out, triangleCount(object));
  for (int i = 0; i < object.getFaceCount(); ++i) {
    const Face3D& face = *object.getFace(i);
    Point3 corners[Face3D::MAX_CORNERS];
    for (int j = 0; j < face.getVertexCount(); ++j) {
      const Vertex3D* vertex = object.getVertex(face.corner(j).index);
      // A corner whose vertex is missing is placed at the origin, so its triangles are still
      // written and the count stays right.
      corners[j] = vertex ? toZUp(*vertex) : Point3{0, 0, 0};
    }
    // Fan from corner 0: (0,1,2), then (0,2,3), and so on. Each 50-byte record holds the normal,
    // the three corners and a zero 16-bit attribute.
    for (int j = 2; j < face.getVertexCount(); ++j) {
      writePoint(out, normalOf(corners[0], corners[j - 1], corners[j]));
      writePoint(out, corners[0]);
      writePoint(out, corners[j - 1]);
      writePoint(out, corners[j]);
      writeU16(out, 0);
    }
  }
}

int StlFile::save(const std::string& path, const Object3D& object) {
  // Like PlyFile::save: an atomic write, returning 0 when written and 1 when not.
  bool saved = platform::writeFileAtomically(path, [&object](std::ostream& out) {
    write(object, out);
    return true;
  });
  return saved ? 0 : 1;
}
