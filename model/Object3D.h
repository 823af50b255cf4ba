// A polygon object: an ordered vertex list and an ordered face list, addressed everywhere by
// list index, and the reader and writer of the object file (.POB). Removing an element
// renumbers everything after it.
//
// The lists hold their elements by value, so a pointer from getVertex(), getFace() or
// addFace() stays valid only until the next call that adds or removes an element.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "model/Face3D.h"
#include "model/Vector3D.h"
#include "model/Vertex3D.h"

struct V3D_f;

class Object3D {
 public:
  static const char* const FILE_HEADER;
  static const char* const VERTEX_SECTION;
  static const char* const FACE_SECTION;

  // Result codes of load().
  enum { LOAD_OK = 0, LOAD_NOT_OPENED = 1, LOAD_NOT_OBJECT = 2, LOAD_NO_FACE = 3 };

  // Appends a copy; returns the new vertex count (the new index plus one).
  int addVertex(const Vertex3D* vertex);
  // Refuses with 1 when i is out of range or a face uses it; otherwise renumbers the faces,
  // removes the vertex and returns 0.
  int remVertex(int i);

  Face3D* addFace();
  Face3D* addFace(int a, int b, int c);
  Face3D* addFace(int a, int b, int c, int d);
  void remFace(int i);
  void repFace(const Face3D* face, int i);

  void clearObject();
  void clone(Object3D* destination) const;

  void translate(float dx, float dy, float dz);
  void translate(const Vector3D* offset);

  int getVertexCount() const { return static_cast<int>(vertices.size()); }
  // Null when i is out of range. Inline: the views and commands call them per vertex and face.
  Vertex3D* getVertex(int i) { return (i >= 0 && i < getVertexCount()) ? &vertices[i] : nullptr; }
  const Vertex3D* getVertex(int i) const {
    return (i >= 0 && i < getVertexCount()) ? &vertices[i] : nullptr;
  }
  int getFaceCount() const { return static_cast<int>(faces.size()); }
  Face3D* getFace(int i) { return (i >= 0 && i < getFaceCount()) ? &faces[i] : nullptr; }
  const Face3D* getFace(int i) const {
    return (i >= 0 && i < getFaceCount()) ? &faces[i] : nullptr;
  }

  // The smallest box around every vertex; false, both left as they are, without vertices.
  bool getBounds(Vector3D& low, Vector3D& high) const;

  bool isFaceMember(int i) const;
  // Removes every face with a corner on vertex i, from the highest face index down.
  void removeAssignedFaces(int i);
  // Every corner index above i goes down by one.
  void fixIndicesForDeletion(int i);
  // Fills out[0..count-1] with the corners' positions, texture coordinates and colours;
  // returns the corner count, or -1 when face i does not exist.
  int getFaceV3D_f(int i, V3D_f* out) const;

  // 0 success, 1 the file could not be opened (the object is untouched).
  int load(const std::string& fileName);
  // 0 success, 2 not an object file or malformed (the object is left empty), 3 a face was not
  // created. The object is cleared before anything is read.
  int load(std::istream& in);
  // 0 success; 1 when the file could not be written, in which case an existing file keeps its
  // old content.
  int save(const std::string& fileName) const;
  void save(std::ostream& out) const;
  // The same file a piece at a time, for writing a big object between frames: each call
  // writes up to `pieces` more pieces and tells whether the file is complete. A piece is the
  // header, one vertex or face record, or the face section's marker. `position` starts at 0
  // and is kept by the caller; the object must not change until the file is complete.
  bool savePieces(std::ostream& out, std::size_t& position, std::size_t pieces) const;

 private:
  std::vector<Vertex3D> vertices;
  std::vector<Face3D> faces;
};
