// One polygon of an object: three or four corners, each naming a vertex by its index and
// carrying texture coordinates (texels) and a colour, plus the face's texture, flat colour and
// rendering flags. Corner order is the winding order, which decides the front side.
#pragma once

#include <istream>
#include <ostream>

#include "model/Color.h"

struct V3D_f;
class TokenReader;

class Face3D {
 public:
  enum type { TRIANGLE = 0, QUAD = 1 };

  struct vtx {
    int index = -1;  // vertex index in the object; -1 unset
    int tx = -1;     // texture coordinates in texels; -1 unset
    int ty = -1;
    Color color;  // used when the face is Gouraud shaded
  };

  static constexpr int MAX_CORNERS = 4;

  Face3D() = default;
  explicit Face3D(int faceType);
  // A face with every field given; corners beyond the type's count are left at their defaults.
  Face3D(int faceType, int texture, const Color& color, bool doubleSided, bool gouraud,
         const vtx (&corners)[MAX_CORNERS])
      : texture_(texture),
        vertexCount_(faceType == QUAD ? 4 : 3),
        doubleSided_(doubleSided),
        gouraud_(gouraud),
        color_(color) {
    for (int i = 0; i < vertexCount_; ++i) vertices_[i] = corners[i];
  }

  // Fills a corner with the index and texture coordinates and a black colour.
  static void buildVtx(vtx* out, int index, int tx, int ty);

  void setTexture(int texture) { texture_ = texture; }
  int getTexture() const { return texture_; }
  void setColor(const Color& color) { color_ = color; }
  Color getColor() const { return color_; }
  void setDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }
  bool isDoubleSided() const { return doubleSided_; }
  void setGouraud(bool gouraud) { gouraud_ = gouraud; }
  bool isGourauded() const { return gouraud_; }

  int getVertexCount() const { return vertexCount_; }
  int getType() const { return vertexCount_ == 3 ? TRIANGLE : QUAD; }

  // Both ignore (or, reading, report index -1 for) corners outside 0..count-1.
  void setVertex(int i, const vtx* corner);
  void getVertex(int i, vtx* out) const;
  // Direct read access for per-corner loops; i must be within 0..count-1.
  const vtx& corner(int i) const { return vertices_[i]; }

  // Writes the used corners' vertex indices to out[0..count-1]; returns the count.
  int getVertexIndices(int* out) const;
  // Sets u, v of out[0..count-1] to the corners' texture coordinates; returns the count.
  int fetchTextureCoords(V3D_f* out) const;

  // The longest record formatRecord() writes.
  static constexpr int MAX_RECORD_BYTES = 1024;

  // The face record of the object file.
  void save(std::ostream& out) const;
  // The same record into `out`, which has room for MAX_RECORD_BYTES; returns its end.
  char* formatRecord(char* out) const;
  // Reads a face record; false when it is malformed, cut short, or has a corner count other
  // than 3 or 4 or a corner index outside 0..vertexLimit-1. The face is unchanged then.
  bool read(TokenReader& reader, int vertexLimit);
  // The same from a stream, with no vertex list to check against; returns 0, or 1 (and leaves
  // the stream failed) for a malformed record.
  int load(std::istream& in);

 private:
  int texture_ = -1;
  int vertexCount_ = 3;
  bool doubleSided_ = false;
  bool gouraud_ = false;
  Color color_;
  vtx vertices_[MAX_CORNERS];
};
