// OBJ files and the texture set: an exported object takes copies of the texture bitmaps its
// faces use, put beside it and named by its materials; an imported object's materials become
// textures of the set.
#pragma once

#include <istream>
#include <string>
#include <vector>

class Object3D;
class TexManager;

class ObjTextureLink {
 public:
  // Results of exportObject().
  enum { EXPORT_OK = 0, EXPORT_NOT_WRITTEN = 1, EXPORT_TEXTURE_NOT_COPIED = 2 };

  // Writes the object as OBJ and MTL to `path` and copies every texture bitmap its faces use
  // into the same directory, under the names TexManager::exportNames() gives them. On
  // EXPORT_TEXTURE_NOT_COPIED the object is written but `error` names a bitmap that is
  // missing beside it. `notes` gets what the OBJ could not say (see ObjFile::write).
  static int exportObject(const Object3D& object, const TexManager& textures,
                          const std::string& path, std::string& error,
                          std::vector<std::string>* notes = nullptr);

  // Reads the OBJ at `path` into `out`. A texture its materials name is the set's texture
  // of the same file name when the set holds one, else the bitmap is loaded and appended.
  // On failure `out` and the set are as they were and `error` says why. With `in`, the OBJ
  // is read from there instead of opening `path`.
  static bool importObject(const std::string& path, TexManager& textures, Object3D& out,
                           std::string& error, std::istream* in = nullptr);
};
