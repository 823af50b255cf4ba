// The OBJ reader with a material library: the input is the OBJ, then a line of "====", then
// the MTL that every `mtllib` opens. Any texture path resolves to a 64 x 64 texture, except
// names holding "missing", which fail. Refused, or an object whose every face has 3 or 4
// corners naming existing vertices.
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "interchange/ObjFile.h"
#include "model/Object3D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input = fuzz::bytesOf(data, size);
  const std::string separator = "\n====\n";
  std::size_t split = input.find(separator);
  std::string obj = input.substr(0, split);
  std::string mtl = split == std::string::npos ? "" : input.substr(split + separator.size());

  std::istringstream in(obj);
  auto open = [&mtl](const std::string&) -> std::unique_ptr<std::istream> {
    return std::make_unique<std::istringstream>(mtl);
  };
  auto resolve = [](const std::string& path, ObjFile::TextureRef& texture, std::string& error) {
    if (path.find("missing") != std::string::npos) {
      error = "missing";
      return false;
    }
    texture.index = 0;
    texture.width = texture.height = 64;
    return true;
  };
  Object3D object;
  std::string error;
  if (!ObjFile::read(in, open, resolve, object, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(object.getVertexCount() == 0 && object.getFaceCount() == 0);
    return 0;
  }
  fuzz::checkFacesNameVertices(object);
  return 0;
}
