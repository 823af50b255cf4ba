// Object editing primitives and the object file.
#include "model/Object3D.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "model/FileFormat.h"
#include "model/ObjectFileReader.h"
#include "platform/FileSystem.h"

// The reader compares the first token byte for byte with this header.
const char* const Object3D::FILE_HEADER = "OBJECT3D_v1.0.1";
const char* const Object3D::VERTEX_SECTION = "--VERTEX_SECTION--";
const char* const Object3D::FACE_SECTION = "--FACE_SECTION--";

int Object3D::addVertex(const Vertex3D* vertex) {
  // A null vertex appends nothing, but the count is still returned.
  if (vertex) vertices.push_back(*vertex);
  return getVertexCount();
}

int Object3D::remVertex(int i) {
  if (i < 0 || i >= getVertexCount() || isFaceMember(i)) return 1;
  // The faces are renumbered before the erase. For example, removing vertex 2 turns a corner index
  // of 4 into 3, so the corners keep naming the same vertices.
  fixIndicesForDeletion(i);
  vertices.erase(vertices.begin() + i);
  return 0;
}

Face3D* Object3D::addFace() {
  // A default face: a triangle whose corners all have index -1.
  faces.emplace_back();
  return &faces.back();
}

Face3D* Object3D::addFace(int a, int b, int c) {
  Face3D face(Face3D::TRIANGLE);
  const int indices[] = {a, b, c};
  Face3D::vtx corner;
  for (int i = 0; i < 3; ++i) {
    // The corners get texture coordinates -1 and a black colour. The indices are not checked
    // against the vertex list.
    Face3D::buildVtx(&corner, indices[i], -1, -1);
    face.setVertex(i, &corner);
  }
  faces.push_back(face);
  return &faces.back();
}

Face3D* Object3D::addFace(int a, int b, int c, int d) {
  Face3D face(Face3D::QUAD);
  const int indices[] = {a, b, c, d};
  Face3D::vtx corner;
  for (int i = 0; i < 4; ++i) {
    Face3D::buildVtx(&corner, indices[i], -1, -1);
    face.setVertex(i, &corner);
  }
  faces.push_back(face);
  return &faces.back();
}

void Object3D::remFace(int i) {
  // An index out of range is ignored. Each face after the removed one moves down by one index.
  if (i >= 0 && i < getFaceCount()) faces.erase(faces.begin() + i);
}

void Object3D::repFace(const Face3D* face, int i) {
  if (face && i >= 0 && i < getFaceCount()) faces[i] = *face;
}

void Object3D::clearObject() {
  vertices.clear();
  faces.clear();
}

void Object3D::clone(Object3D* destination) const {
  // Copying into itself is skipped. The destination's previous content is replaced.
  if (!destination || destination == this) return;
  destination->vertices = vertices;
  destination->faces = faces;
}

void Object3D::translate(float dx, float dy, float dz) {
  for (Vertex3D& vertex : vertices) vertex.translate(dx, dy, dz);
}

void Object3D::translate(const Vector3D* offset) {
  if (offset) translate(offset->x(), offset->y(), offset->z());
}

bool Object3D::getBounds(Vector3D& low, Vector3D& high) const {
  if (vertices.empty()) return false;
  float lowest[3], highest[3];
  // Both bounds start at the first vertex. For example, (1,5,0) and (3,2,0) give low (1,2,0) and
  // high (3,5,0).
  vertices[0].getCoords(lowest[0], lowest[1], lowest[2]);
  vertices[0].getCoords(highest[0], highest[1], highest[2]);
  for (const Vertex3D& vertex : vertices) {
    const float p[3] = {vertex.x(), vertex.y(), vertex.z()};
    for (int k = 0; k < 3; ++k) {
      lowest[k] = std::min(lowest[k], p[k]);
      highest[k] = std::max(highest[k], p[k]);
    }
  }
  low.setComponents(lowest[0], lowest[1], lowest[2]);
  high.setComponents(highest[0], highest[1], highest[2]);
  return true;
}

bool Object3D::isFaceMember(int i) const {
  // This is a linear scan over every corner of every face, which makes remVertex O(corners).
  for (const Face3D& face : faces) {
    for (int j = 0; j < face.getVertexCount(); ++j) {
      if (face.corner(j).index == i) return true;
    }
  }
  return false;
}

void Object3D::removeAssignedFaces(int i) {
  // remove_if keeps the surviving faces in their original relative order.
  auto usesVertex = [i](const Face3D& face) {
    for (int j = 0; j < face.getVertexCount(); ++j) {
      if (face.corner(j).index == i) return true;
    }
    return false;
  };
  // One pass keeps the surviving faces in order, as removing from the top down would.
  faces.erase(std::remove_if(faces.begin(), faces.end(), usesVertex), faces.end());
}

void Object3D::fixIndicesForDeletion(int i) {
  for (Face3D& face : faces) {
    Face3D::vtx corner;
    for (int j = 0; j < face.getVertexCount(); ++j) {
      face.getVertex(j, &corner);
      // Only indices above i shift. A corner equal to i keeps it, which is why remVertex first
      // refuses vertices that a face uses.
      if (corner.index > i) {
        --corner.index;
        face.setVertex(j, &corner);
      }
    }
  }
}

int Object3D::getFaceV3D_f(int i, V3D_f* out) const {
  const Face3D* face = getFace(i);
  if (!face) return -1;
  // `out` needs room for up to four entries. When a corner's index names no vertex, out's x, y and
  // z are left as they were, but u, v and c are still set.
  for (int j = 0; j < face->getVertexCount(); ++j) {
    const Face3D::vtx& corner = face->corner(j);
    const Vertex3D* vertex = getVertex(corner.index);
    if (vertex) {
      out[j].x = vertex->x();
      out[j].y = vertex->y();
      out[j].z = vertex->z();
    }
    out[j].u = static_cast<float>(corner.tx);
    out[j].v = static_cast<float>(corner.ty);
    out[j].c = corner.color.allC();
  }
  return face->getVertexCount();
}

int Object3D::load(const std::string& fileName) {
  auto in = platform::openForReading(fileName);
  // The function returns before the object is touched.
  if (!in) return LOAD_NOT_OPENED;
  return load(*in);
}

int Object3D::load(std::istream& in) {
  // Emptied with their memory, so a big object loaded before costs nothing now.
  std::vector<Vertex3D>().swap(vertices);
  std::vector<Face3D>().swap(faces);
  int result = ObjectFileReader::read(in, vertices, faces);
  // On failure, the records read so far are thrown away, so the object ends up empty.
  if (result != LOAD_OK) {
    std::vector<Vertex3D>().swap(vertices);
    std::vector<Face3D>().swap(faces);
  }
  return result;
}

int Object3D::save(const std::string& fileName) const {
  // The lambda always reports success, so a failure can only come from writeFileAtomically itself.
  bool saved = platform::writeFileAtomically(fileName, [this](std::ostream& out) {
    save(out);
    return true;
  });
  return saved ? 0 : 1;
}

void Object3D::save(std::ostream& out) const {
  std::size_t position = 0;
  // With SIZE_MAX as the piece limit, one call writes the whole file.
  savePieces(out, position, SIZE_MAX);
}

bool Object3D::savePieces(std::ostream& out, std::size_t& position, std::size_t pieces) const {
  // Pieces in order: 0 the header up to the vertex section, 1..V the vertex records, V + 1
  // the face section's marker, V + 2..V + F + 1 the face records.
  const std::size_t vertexCount = vertices.size(), end = vertexCount + faces.size() + 2;
  // If no pieces are asked for, or the file is already complete, nothing is written; the return
  // value only reports completion.
  if (pieces == 0 || position >= end) return position >= end;

  // The pieces are formatted into one buffer that goes to the stream whenever it is nearly
  // full: inserting number by number into the stream cost several times more. A few pieces
  // need no more than their own room.
  const std::size_t pieceBytes = Face3D::MAX_RECORD_BYTES, largeBuffer = 256 * 1024;
  // The threshold is 262144 / 1024 = 256 pieces. So 3 pieces get a 3072-byte buffer, and 1000
  // pieces get 256 KiB.
  const std::size_t capacity =
      pieces < largeBuffer / pieceBytes ? pieces * pieceBytes : largeBuffer;
  std::unique_ptr<char[]> buffer(new char[capacity]);
  char* const begin = buffer.get();
  char* next = begin;
  auto makeRoom = [&](std::size_t bytes) {
    // The buffer is flushed whenever less than pieceBytes remains, so each formatter always has
    // MAX_RECORD_BYTES of room.
    if (next + bytes <= begin + capacity) return;
    out.write(begin, next - begin);
    next = begin;
  };
  using namespace file_format;
  for (; pieces > 0 && position < end; --pieces, ++position) {
    makeRoom(pieceBytes);
    if (position == 0) {
      // The header piece holds the format name, both counts and the vertex section marker, with
      // blank lines between them.
      next = appendString(appendString(next, FILE_HEADER), LINE_END);
      next = appendText(next, "Vertices: ");
      next = appendInt(next, vertexCount);
      next = appendText(next, " Faces: ");
      next = appendInt(next, faces.size());
      next = appendString(appendString(next, LINE_END), LINE_END);
      next = appendString(appendString(appendString(next, VERTEX_SECTION), LINE_END), LINE_END);
    } else if (position <= vertexCount) {
      // Vertex i sits at piece i + 1.
      char* recordEnd = vertices[position - 1].formatRecord(next);
      if (!recordEnd) {
        // As the vertex record's own save does: nothing of it, and the stream failed, so
        // nothing after it is written either.
        out.write(begin, next - begin);
        out.setstate(std::ios::failbit);
        // Setting `position` to `end` marks the file complete, so a caller looping on savePieces
        // stops.
        position = end;
        return true;
      }
      next = recordEnd;
    } else if (position == vertexCount + 1) {
      // A blank line comes before the face section marker.
      next = appendString(appendString(next, LINE_END), FACE_SECTION);
      next = appendString(appendString(next, LINE_END), LINE_END);
    } else {
      // For example, with 10 vertices, piece 12 is face 0.
      next = faces[position - vertexCount - 2].formatRecord(next);
    }
  }
  // Flushes whatever the last pieces left in the buffer.
  out.write(begin, next - begin);
  return position >= end;
}
