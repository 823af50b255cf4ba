// Load, save to memory, load, save: whatever a reader accepts, the writer must write in a form
// the reader takes back, and the second save must equal the first byte for byte. The first
// input byte chooses the format: object, project or gradient file.
#include <sstream>

#include "app/EdProject.h"
#include "fuzz/FuzzSupport.h"
#include "gui/Gradient.h"
#include "model/Object3D.h"

namespace {

// Loads `bytes` into a fresh T and saves it to `saved`; false when the reader refuses them.
template <typename T>
bool loadAndSave(const std::string& bytes, std::string& saved) {
  std::istringstream in(bytes);
  T loaded;
  if (loaded.load(in) != 0) return false;
  std::ostringstream out;
  loaded.save(out);
  FUZZ_CHECK(out.good());
  saved = out.str();
  return true;
}

template <typename T>
void roundTrip(const std::string& bytes) {
  std::string first, second;
  if (!loadAndSave<T>(bytes, first)) return;
  FUZZ_CHECK(loadAndSave<T>(first, second));
  FUZZ_CHECK(first == second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string bytes = fuzz::bytesOf(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      roundTrip<Object3D>(bytes);
      break;
    case 1:
      roundTrip<EdProject>(bytes);
      break;
    default:
      roundTrip<Gradient>(bytes);
      break;
  }
  return 0;
}
