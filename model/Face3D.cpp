// Faces and the face record of the object file.
#include "model/Face3D.h"

#include <allegro.h>

#include <cstdint>

#include "model/FileFormat.h"
#include "model/TokenReader.h"

namespace {

// Reads three pairs of label and integer. setRGB clamps each value, so 300 in a file becomes 255.
// If any token fails, `color` is left untouched.
bool readColor(TokenReader& reader, Color& color) {
  int32_t r, g, b;
  if (!(reader.skip() && reader.readInt(r) && reader.skip() && reader.readInt(g) && reader.skip() &&
        reader.readInt(b))) {
    return false;
  }
  color.setRGB(r, g, b);
  return true;
}

}  // namespace

// Any type other than QUAD keeps the default count of 3, so an unknown type gives a triangle.
Face3D::Face3D(int faceType) {
  if (faceType == QUAD) vertexCount_ = 4;
}

void Face3D::buildVtx(vtx* out, int index, int tx, int ty) {
  if (!out) return;
  out->index = index;
  out->tx = tx;
  out->ty = ty;
  out->color = Color();
}

void Face3D::setVertex(int i, const vtx* corner) {
  // A null corner or an index at or past the count is ignored, so a triangle's fourth slot can
  // never be set.
  if (!corner || i < 0 || i >= vertexCount_) return;
  vertices_[i] = *corner;
}

void Face3D::getVertex(int i, vtx* out) const {
  if (!out) return;
  // Index -1 tells the caller the corner does not exist; the other fields of `out` are left as
  // they were.
  if (i < 0 || i >= vertexCount_) {
    out->index = -1;
    return;
  }
  *out = vertices_[i];
}

int Face3D::getVertexIndices(int* out) const {
  // `out` needs room for the count, at most MAX_CORNERS entries.
  for (int i = 0; i < vertexCount_; ++i) out[i] = vertices_[i].index;
  return vertexCount_;
}

int Face3D::fetchTextureCoords(V3D_f* out) const {
  for (int i = 0; i < vertexCount_; ++i) {
    out[i].u = static_cast<float>(vertices_[i].tx);
    out[i].v = static_cast<float>(vertices_[i].ty);
  }
  return vertexCount_;
}

void Face3D::save(std::ostream& out) const {
  // The record is formatted into a stack buffer of MAX_RECORD_BYTES and written with one call.
  char record[MAX_RECORD_BYTES];
  out.write(record, formatRecord(record) - record);
}

char* Face3D::formatRecord(char* out) const {
  using namespace file_format;
  // Six blanks indent the face's lines, twelve its corners' lines.
  out = appendText(out, "Face(\r\n      Vcount: ");
  out = appendInt(out, vertexCount_);
  out = appendText(out, " Tex: ");
  out = appendInt(out, texture_);
  out = appendText(out, " R: ");
  out = appendInt(out, color_.r());
  out = appendText(out, " G: ");
  out = appendInt(out, color_.g());
  out = appendText(out, " B: ");
  out = appendInt(out, color_.b());
  out = appendText(out, "\r\n      DSided: ");
  *out++ = doubleSided_ ? '1' : '0';
  out = appendText(out, " GRD: ");
  *out++ = gouraud_ ? '1' : '0';
  // The five unused fields are written as zeros. read() passes them, labels included, as ten
  // tokens.
  out =
      appendText(out, "\r\n       unused: 0 unused: 0\r\n      unused: 0 unused: 0 unused: 0\r\n");
  for (int i = 0; i < vertexCount_ && i < MAX_CORNERS; ++i) {
    const vtx& corner = vertices_[i];
    out = appendText(out, "      VTX(\r\n            Ind: ");
    out = appendInt(out, corner.index);
    out = appendText(out, " TX: ");
    out = appendInt(out, corner.tx);
    out = appendText(out, " TY: ");
    out = appendInt(out, corner.ty);
    out = appendText(out, "\r\n            R: ");
    out = appendInt(out, corner.color.r());
    out = appendText(out, " G: ");
    out = appendInt(out, corner.color.g());
    out = appendText(out, " B: ");
    out = appendInt(out, corner.color.b());
    out = appendText(out, "  )\r\n");
  }
  return appendText(out, ")\r\n");
}

bool Face3D::read(TokenReader& reader, int vertexLimit) {
  // Everything is parsed into a local face and assigned only after the whole record succeeds, so a
  // failed read leaves *this unchanged.
  Face3D face;
  int32_t count, texture;
  // skip(2) passes the "Face(" and "Vcount:" tokens.
  if (!(reader.skip(2) && reader.readInt(count) && reader.skip() && reader.readInt(texture))) {
    return false;
  }
  // The count is checked before any corner is read, so the loop never writes past the four slots
  // of vertices_.
  if (count != 3 && count != 4) return false;
  face.vertexCount_ = count;
  face.texture_ = texture;
  if (!(readColor(reader, face.color_) && reader.skip() && reader.readBool(face.doubleSided_) &&
        reader.skip() && reader.readBool(face.gouraud_) && reader.skip(10))) {
    return false;
  }
  // For each corner, skip(2) passes "VTX(" and "Ind:", and the final skip passes the corner's
  // closing ")".
  for (int i = 0; i < count; ++i) {
    vtx& corner = face.vertices_[i];
    int32_t index;
    if (!(reader.skip(2) && reader.readInt(index) && reader.skip() && reader.readInt(corner.tx) &&
          reader.skip() && reader.readInt(corner.ty) && readColor(reader, corner.color) &&
          reader.skip())) {
      return false;
    }
    // The index is kept only when it names an existing vertex, from 0 to vertexLimit - 1.
    if (index < 0 || index >= vertexLimit) return false;
    corner.index = index;
  }
  // Passes the face's own closing ")".
  if (!reader.skip()) return false;
  *this = face;
  return true;
}

int Face3D::load(std::istream& in) {
  TokenReader reader(in);
  // With INT32_MAX as the limit, any non-negative index is accepted.
  if (read(reader, INT32_MAX)) return 0;
  in.setstate(std::ios::failbit);
  return 1;
}
