// The object as a binary PLY file, for scanning, printing and point-cloud tools: vertices
// with z up (interchange/Axes.h), faces in corner order with their flat colour.
#pragma once

#include <ostream>
#include <string>

class Object3D;

class PlyFile {
 public:
  static void write(const Object3D& object, std::ostream& out);
  // 0 written, 1 not (an existing file is then left as it was).
  static int save(const std::string& path, const Object3D& object);
};
