// Saves one file of a given kind through the program's own writer and says by its exit status
// whether the writer reported success, so the disk-fault tests can fail the system calls of a
// real save from outside (strace fault injection, a full or read-only mount).
//
//   write_probe KIND TARGET SIZE
//
// KIND is object, obj (with its MTL), ply, stl, project, textureset, gradient or bitmap (BMP,
// PNG or TGA by the target's extension); SIZE scales the content (vertices, project entries,
// textures, bitmap side), so two sizes give an "old" and a "new" file. Exit
// status: 0 saved, 1 the writer reported a failure, 2 bad arguments or set-up.
#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/EdProject.h"
#include "gui/Gradient.h"
#include "interchange/ObjFile.h"
#include "interchange/PlyFile.h"
#include "interchange/StlFile.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"
#include "textures/BitmapFile.h"
#include "textures/TexManager.h"

namespace {

Object3D makeObject(int size) {
  Object3D object;
  for (int i = 0; i < size; ++i) {
    Vertex3D vertex(i * 1.5f, -i * 0.25f, i % 97 * 3.0f);
    object.addVertex(&vertex);
  }
  for (int i = 0; i + 2 < size; i += 3) {
    object.addFace(i, i + 1, i + 2)->setColor(Color(i % 256, 40, 200));
  }
  return object;
}

bool saveProject(const std::string& target, int size) {
  EdProject::alertFunction = nullptr;
  EdProject project;
  project.setName("fault probe");
  project.setFile(target);
  project.setTextureset("textures.txs");
  for (int i = 0; i < size; ++i) {
    EdProject::ObjectData object{"object" + std::to_string(i) + ".POB", "name" + std::to_string(i)};
    project.addObject(&object);
  }
  return project.save() == EdProject::ERR_NONE;
}

// The texture bitmap lives in a directory of its own, so the target's holds nothing else.
bool saveTextureSet(const std::string& target, int size) {
  char pattern[] = "/tmp/qmprobe.XXXXXX";
  if (!::mkdtemp(pattern)) std::exit(2);
  std::string bitmapPath = std::string(pattern) + "/tile.bmp";
  BITMAP* tile = create_bitmap(4, 4);
  clear_to_color(tile, makecol(200, 30, 30));
  bool made = saveBitmapFile(bitmapPath, tile);
  destroy_bitmap(tile);
  TexManager manager;
  for (int i = 0; made && i < size; ++i) made = manager.newTexture(bitmapPath) != nullptr;
  platform::deleteFile(bitmapPath);
  platform::removeDirectory(pattern);
  if (!made) std::exit(2);
  bool saved = manager.saveTextureSet(target) == 0;
  manager.clear();
  return saved;
}

bool saveGradient(const std::string& target, int size) {
  Gradient gradient(Color(size % 256, 0, 0), Color(0, 0, 255));
  return gradient.save(target) == 0;
}

bool saveBitmap(const std::string& target, int size) {
  BITMAP* bitmap = create_bitmap(size, size);
  if (!bitmap) std::exit(2);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) putpixel(bitmap, x, y, makecol(x, y, size));
  }
  bool saved = saveBitmapFile(target, bitmap);
  destroy_bitmap(bitmap);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
  set_color_depth(32);
  std::string kind = argv[1], target = argv[2];
  int size = std::atoi(argv[3]);
  if (size <= 0) return 2;
  bool saved;
  if (kind == "object") {
    saved = makeObject(size).save(target) == 0;
  } else if (kind == "obj") {
    saved = ObjFile::save(target, makeObject(size), {}) == 0;
  } else if (kind == "ply") {
    saved = PlyFile::save(target, makeObject(size)) == 0;
  } else if (kind == "stl") {
    saved = StlFile::save(target, makeObject(size)) == 0;
  } else if (kind == "project") {
    saved = saveProject(target, size);
  } else if (kind == "textureset") {
    saved = saveTextureSet(target, size);
  } else if (kind == "gradient") {
    saved = saveGradient(target, size);
  } else if (kind == "bitmap") {
    saved = saveBitmap(target, size);
  } else {
    return 2;
  }
  return saved ? 0 : 1;
}
END_OF_MAIN()
