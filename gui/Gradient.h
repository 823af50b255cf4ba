// A three-colour ramp (start, middle at a movable bias point, end) that the toolkit's elements
// fill their backgrounds with, and the small text file that stores one.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "model/Color.h"

class Gradient {
 public:
  static const char* const FILE_HEADER;

  // Black to mid grey to white, the middle at 50 %.
  Gradient();
  // c1 to c2, the middle the channel-wise integer average: the second argument is the end.
  Gradient(Color c1, Color c2);
  Gradient(Color c1, Color c2, Color c3);
  // The bias is kept in 1..99.
  Gradient(Color c1, Color c2, Color c3, int bias);

  void setC1(Color color) { C1 = color; }
  void setC2(Color color) { C2 = color; }
  void setC3(Color color) { C3 = color; }
  // Kept in 1..99, so neither ramp is ever empty.
  void setBias(int value);

  Color getC1() const { return C1; }
  Color getC2() const { return C2; }
  Color getC3() const { return C3; }
  int getBias() const { return bias; }

  // The colour at pos within lo..hi: C1 at lo, exactly C2 at the bias point (which starts the
  // second ramp), C3 at hi; positions outside take the nearer end colour. Each channel steps
  // by truncation toward zero. An empty range (lo == hi) gives C1.
  Color getColorAt(int pos, int lo, int hi) const;

  // 0 success; 1 when the file cannot be opened, is not a gradient file or is malformed. On 1
  // the gradient keeps its old values.
  int load(const std::string& fileName);
  int load(std::istream& in);
  // 0 success; 1 when the file could not be written (an existing file then keeps its content).
  int save(const std::string& fileName) const;
  void save(std::ostream& out) const;

  bool operator==(const Gradient& other) const {
    return C1 == other.C1 && C2 == other.C2 && C3 == other.C3 && bias == other.bias;
  }
  bool operator!=(const Gradient& other) const { return !(*this == other); }

 private:
  Color C1;
  Color C2;
  Color C3;
  // Where C2 sits, in percent of the range.
  int bias;
};
