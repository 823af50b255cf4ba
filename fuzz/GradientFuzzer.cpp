// The gradient reader on any bytes: refused with the gradient untouched, or a bias the colour
// ramp can divide by.
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "gui/Gradient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(fuzz::bytesOf(data, size));
  Gradient gradient(Color(1, 2, 3), Color(4, 5, 6), Color(7, 8, 9), 42);
  int result = gradient.load(in);
  FUZZ_CHECK(result == 0 || result == 1);
  if (result != 0) {
    FUZZ_CHECK(gradient.getBias() == 42 && gradient.getC1().r() == 1);
    return 0;
  }
  FUZZ_CHECK(gradient.getBias() >= 1 && gradient.getBias() <= 99);
  for (int pos = -1; pos <= 101; pos += 17) gradient.getColorAt(pos, 0, 100);
  return 0;
}
