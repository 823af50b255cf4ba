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
  for (int i = 0; i < object.getFaceCount(); ++i) {
    const Face3D* face = object.getFace(i);
    int count = face->getVertexCount();
    FUZZ_CHECK(count == 3 || count == 4);
    int indices[4];
    face->getVertexIndices(indices);
    for (int j = 0; j < count; ++j) FUZZ_CHECK(object.getVertex(indices[j]) != nullptr);
  }
  return 0;
}
