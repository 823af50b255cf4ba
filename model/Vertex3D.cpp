// Vertex arithmetic and the vertex record of the object file.
#include "model/Vertex3D.h"

#include <cmath>

#include "model/FileFormat.h"
#include "model/TokenReader.h"

// The sum is built through the constructor rather than setCoords, so it can hold an infinite
// coordinate; save() then fails the stream for it.
Vertex3D Vertex3D::operator+(const Vertex3D& other) const {
  return Vertex3D(x_ + other.x_, y_ + other.y_, z_ + other.z_);
}

Vertex3D Vertex3D::operator-(const Vertex3D& other) const {
  return Vertex3D(x_ - other.x_, y_ - other.y_, z_ - other.z_);
}

void Vertex3D::setCoords(float x, float y, float z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  x_ = x;
  y_ = y;
  z_ = z;
}

// This goes through setCoords, so an overflow on one axis keeps all three: x = 3e38 with dx = 1e38
// gives infinity, and the vertex stays where it was.
void Vertex3D::translate(float dx, float dy, float dz) { setCoords(x_ + dx, y_ + dy, z_ + dz); }

void Vertex3D::getCoords(float& x, float& y, float& z) const {
  x = x_;
  y = y_;
  z = z_;
}

int Vertex3D::save(std::ostream& out) const {
  // A stack buffer of MAX_RECORD_BYTES is filled first, then written with a single stream call.
  char record[MAX_RECORD_BYTES];
  const char* end = formatRecord(record);
  if (end) {
    out.write(record, end - record);
  } else {
    out.setstate(std::ios::failbit);
  }
  // The return is always 0, so callers must check the stream's state.
  return 0;
}

char* Vertex3D::formatRecord(char* out) const {
  // The reader refuses "inf" and "nan", so writing one would make the whole file unreadable.
  if (!std::isfinite(x_) || !std::isfinite(y_) || !std::isfinite(z_)) return nullptr;
  using namespace file_format;
  // Each append returns the position just past what it wrote, which becomes the start of the next
  // piece.
  out = appendText(out, "VTX( x: ");
  out = appendFloat(out, x_);
  out = appendText(out, " y: ");
  out = appendFloat(out, y_);
  out = appendText(out, " z: ");
  out = appendFloat(out, z_);
  return appendText(out, " )\r\n");
}

bool Vertex3D::read(TokenReader& reader) {
  float x, y, z;
  // Tokens in order are two labels ("VTX(" and "x:"), x, a label, y, a label, z, and the closing
  // token.
  if (!(reader.skip(2) && reader.readFloat(x) && reader.skip() && reader.readFloat(y) &&
        reader.skip() && reader.readFloat(z) && reader.skip())) {
    return false;
  }
  // readFloat refuses non-finite values, so setCoords always accepts the coordinates here.
  setCoords(x, y, z);
  return true;
}

int Vertex3D::load(std::istream& in) {
  // A fresh reader on each call reads straight from the stream's buffer; it sets eof when the
  // record ends the input.
  TokenReader reader(in);
  if (!read(reader)) in.setstate(std::ios::failbit);
  return 0;
}
