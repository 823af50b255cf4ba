// The object file reader on any bytes: it either refuses them or gives an object whose every
// face has 3 or 4 corners naming existing vertices.
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "model/Object3D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(fuzz::bytesOf(data, size));
  Object3D object;
  int result = object.load(in);
  FUZZ_CHECK(result == Object3D::LOAD_OK || result == Object3D::LOAD_NOT_OBJECT);
  if (result != Object3D::LOAD_OK) {
    FUZZ_CHECK(object.getVertexCount() == 0 && object.getFaceCount() == 0);
    return 0;
  }
  fuzz::checkFacesNameVertices(object);
  return 0;
}
