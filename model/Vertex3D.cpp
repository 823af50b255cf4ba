// Vertex arithmetic and the vertex record of the object file.
#include "model/Vertex3D.h"

#include <cmath>

#include "model/FileFormat.h"
#include "model/TokenReader.h"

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

void Vertex3D::translate(float dx, float dy, float dz) { setCoords(x_ + dx, y_ + dy, z_ + dz); }

void Vertex3D::getCoords(float& x, float& y, float& z) const {
  x = x_;
  y = y_;
  z = z_;
}

int Vertex3D::save(std::ostream& out) const {
  // The reader refuses "inf" and "nan", so writing one would make the whole file unreadable.
  if (!std::isfinite(x_) || !std::isfinite(y_) || !std::isfinite(z_)) {
    out.setstate(std::ios::failbit);
    return 0;
  }
  // Widened to double and written in the stream's default general format.
  out << "VTX("
      << " x: " << static_cast<double>(x_) << " y: " << static_cast<double>(y_)
      << " z: " << static_cast<double>(z_) << " )" << LINE_END;
  return 0;
}

bool Vertex3D::read(TokenReader& reader) {
  float x, y, z;
  if (!(reader.skip(2) && reader.readFloat(x) && reader.skip() && reader.readFloat(y) &&
        reader.skip() && reader.readFloat(z) && reader.skip())) {
    return false;
  }
  setCoords(x, y, z);
  return true;
}

int Vertex3D::load(std::istream& in) {
  TokenReader reader(in);
  if (!read(reader)) in.setstate(std::ios::failbit);
  return 0;
}
