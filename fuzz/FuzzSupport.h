// What every fuzz target shares: Allegro without a display (memory bitmaps and the BMP codec
// work, nothing waits for input), and a scratch directory for readers that take a path.
#pragma once

#include <allegro.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/Object3D.h"

namespace fuzz {

inline void startAllegro() {
  static bool started = false;
  if (started) return;
  started = install_allegro(SYSTEM_NONE, &errno, atexit) == 0;
  if (!started) {
    std::fprintf(stderr, "Allegro did not start\n");
    std::abort();
  }
  set_color_depth(32);
}

// A directory of this process, emptied before every input and removed at exit. The name is
// never destroyed, so the exit handler can still use it.
inline const std::string& scratch() {
  static const std::string* path = [] {
    char pattern[] = "/tmp/qmfuzz.XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    auto* made = new std::string(pattern);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch(), ignored);
    });
    return made;
  }();
  return *path;
}

inline void emptyScratch() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(scratch(), ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
}

inline std::string bytesOf(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Makes the target stop with a report, as the sanitizers do, when an invariant breaks.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// What every reader must leave behind: faces of 3 or 4 corners, each naming a vertex.
inline void checkFacesNameVertices(const Object3D& object) {
  for (int i = 0; i < object.getFaceCount(); ++i) {
    const Face3D* face = object.getFace(i);
    int count = face->getVertexCount();
    FUZZ_CHECK(count == 3 || count == 4);
    int indices[4];
    face->getVertexIndices(indices);
    for (int j = 0; j < count; ++j) FUZZ_CHECK(object.getVertex(indices[j]) != nullptr);
  }
}

}  // namespace fuzz
