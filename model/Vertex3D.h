// A point of an object in world units, and its record in the object file.
#pragma once

#include <istream>
#include <ostream>

class TokenReader;

class Vertex3D {
 public:
  Vertex3D() = default;
  Vertex3D(float x, float y, float z) : x_(x), y_(y), z_(z) {}

  Vertex3D operator+(const Vertex3D& other) const;
  Vertex3D operator-(const Vertex3D& other) const;

  // Both keep the vertex as it is when a resulting coordinate would be infinite or not a
  // number: such a vertex could not be saved and read back, and repeated scaling, say, gets
  // there easily.
  void setCoords(float x, float y, float z);
  void translate(float dx, float dy, float dz);
  float x() const { return x_; }
  float y() const { return y_; }
  float z() const { return z_; }
  void getCoords(float& x, float& y, float& z) const;

  // The longest record formatRecord() writes.
  static constexpr int MAX_RECORD_BYTES = 128;

  // "VTX( x: 10 y: -2.5 z: 0 )" and a CR LF; coordinates with 6 significant digits. A
  // coordinate that is not finite (only a vertex built so can hold one) is never written: the
  // stream is failed instead, so a file holding it is abandoned. Returns 0.
  int save(std::ostream& out) const;
  // The same record into `out`, which has room for MAX_RECORD_BYTES; returns its end, or null
  // (nothing written) when a coordinate is not finite.
  char* formatRecord(char* out) const;
  // Seven tokens: a label, then label and float three times, then the closing token. Labels
  // are not compared. Returns 0; on a malformed record the vertex is unchanged and the
  // stream is left failed.
  int load(std::istream& in);
  // The same record from a token reader; false when it is malformed or cut short.
  bool read(TokenReader& reader);

 private:
  float x_ = 0;
  float y_ = 0;
  float z_ = 0;
};
