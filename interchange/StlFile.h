// The object as a binary STL file, for slicers and CAD programs: triangles only (a quad
// becomes two, split from its first corner), z up (interchange/Axes.h), each with the normal
// of its counter-clockwise front side. STL has no colours.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

class Object3D;

class StlFile {
 public:
  static constexpr int HEADER_BYTES = 80;
  static constexpr int TRIANGLE_BYTES = 50;

  static uint32_t triangleCount(const Object3D& object);
  static void write(const Object3D& object, std::ostream& out);
  // 0 written, 1 not (an existing file is then left as it was).
  static int save(const std::string& path, const Object3D& object);
};
