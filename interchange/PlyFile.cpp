// Binary little-endian PLY.
#include "interchange/PlyFile.h"

#include "interchange/Axes.h"
#include "interchange/BinaryWriter.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"

// The counts in the header must match the records after it. Each vertex is three floats. Each face
// is a one-byte corner count, that many 32-bit indices, and three colour bytes.
void PlyFile::write(const Object3D& object, std::ostream& out) {
  // The header is text with LF line ends, as every PLY reader expects; the data follows it.
  out << "ply\n"
      << "format binary_little_endian 1.0\n"
      << "comment written by Quadrimesh; z up, faces counter-clockwise\n"
      << "element vertex " << object.getVertexCount() << "\n"
      << "property float x\nproperty float y\nproperty float z\n"
      << "element face " << object.getFaceCount() << "\n"
      << "property list uchar int vertex_indices\n"
      << "property uchar red\nproperty uchar green\nproperty uchar blue\n"
      << "end_header\n";
  for (int i = 0; i < object.getVertexCount(); ++i) {
    Point3 p = toZUp(*object.getVertex(i));
    writeFloat(out, p.x);
    writeFloat(out, p.y);
    writeFloat(out, p.z);
  }
  for (int i = 0; i < object.getFaceCount(); ++i) {
    const Face3D& face = *object.getFace(i);
    // The corner count is stored in one byte, as the "list uchar" property declares.
    out.put(static_cast<char>(face.getVertexCount()));
    for (int j = 0; j < face.getVertexCount(); ++j) writeI32(out, face.corner(j).index);
    const Color color = face.getColor();
    out.put(static_cast<char>(color.r()));
    out.put(static_cast<char>(color.g()));
    out.put(static_cast<char>(color.b()));
  }
}

int PlyFile::save(const std::string& path, const Object3D& object) {
  // The write goes through writeFileAtomically, so a failed save leaves any earlier file at path
  // untouched. The result is 0 when written and 1 otherwise.
  bool saved = platform::writeFileAtomically(path, [&object](std::ostream& out) {
    write(object, out);
    return true;
  });
  return saved ? 0 : 1;
}
