// The project file reader on any bytes: refused, or a project whose names and files are
// unique and plain (no directory part), as deleting and renaming rely on.
#include <set>
#include <sstream>

#include "app/EdProject.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(fuzz::bytesOf(data, size));
  EdProject project;
  project.setFile("fuzz.PRO");
  int result = project.load(in);
  FUZZ_CHECK(result == EdProject::ERR_NONE || result == EdProject::ERR_INVALIDFILE);
  if (result != EdProject::ERR_NONE) {
    FUZZ_CHECK(project.getObjectCount() == 0 && project.getName().empty());
    return 0;
  }
  std::set<std::string> names, files;
  for (int i = 0; i < project.getObjectCount(); ++i) {
    FUZZ_CHECK(names.insert(project.getObjectName(i)).second);
    std::string file = project.getObjectFile(i);
    FUZZ_CHECK(files.insert(file).second);
    FUZZ_CHECK(file.find('/') == std::string::npos && file.find('\\') == std::string::npos);
  }
  return 0;
}
