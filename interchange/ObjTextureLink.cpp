// Texture bitmaps travelling with OBJ files.
#include "interchange/ObjTextureLink.h"

#include "app/EdUtils.h"
#include "interchange/ObjFile.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"
#include "textures/TexManager.h"

// The OBJ and MTL are written before any bitmap is copied, so a failed write returns
// EXPORT_NOT_WRITTEN with no bitmaps copied.
int ObjTextureLink::exportObject(const Object3D& object, const TexManager& textures,
                                 const std::string& path, std::string& error,
                                 std::vector<std::string>* notes) {
  error.clear();
  std::vector<std::string> names = textures.exportNames();
  // Entry i describes texture i, so a face's texture index picks out its name and size when
  // ObjFile writes it.
  std::vector<ObjFile::Texture> described(names.size());
  for (int i = 0; i < textures.getTextureCount(); ++i) {
    const EdTexture* texture = textures.getTexture(i);
    described[i] = {names[i], texture->getWidth(), texture->getHeight()};
  }
  if (ObjFile::save(path, object, described, notes) != 0) {
    error = EdUtils::getFilename(path) + " could not be written";
    return EXPORT_NOT_WRITTEN;
  }

  // Only textures that some face references are copied. Flat-colour faces (negative index) and
  // indices past the set are skipped, so no bitmap is copied that the MTL does not name.
  std::vector<bool> used(names.size(), false);
  for (int i = 0; i < object.getFaceCount(); ++i) {
    int texture = object.getFace(i)->getTexture();
    if (texture >= 0 && texture < static_cast<int>(used.size())) used[texture] = true;
  }
  const std::string directory = EdUtils::getDirectory(path);
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) continue;
    std::string source = textures.getTexture(static_cast<int>(i))->getFilename();
    std::string target = directory + names[i];
    // When the object is exported into the bitmap's own directory under the bitmap's own name,
    // source and target are one file, and the copy is skipped.
    if (platform::isSameFile(source, target)) continue;
    // The first failed copy ends the loop. The OBJ, the MTL and the bitmaps copied before it stay
    // on disk.
    if (!platform::copyFile(source, target)) {
      error =
          "the texture " + names[i] + " could not be copied beside " + EdUtils::getFilename(path);
      return EXPORT_TEXTURE_NOT_COPIED;
    }
  }
  return EXPORT_OK;
}

bool ObjTextureLink::importObject(const std::string& path, TexManager& textures, Object3D& out,
                                  std::string& error, std::istream* in) {
  // Textures are only ever appended during a load, so this count marks exactly which ones a failed
  // load must drop.
  const int countBefore = textures.getTextureCount();
  // ObjFile::load calls this for each texture map a material names. It matches by file name only,
  // so a map "maps/brick.bmp" finds a set texture loaded from "old/brick.bmp".
  auto resolve = [&textures](const std::string& map, ObjFile::TextureRef& ref,
                             std::string& reason) {
    const std::string name = EdUtils::getFilename(map);
    int index = -1;
    // The first texture with that file name wins; the loop stops once index is set.
    for (int i = 0; i < textures.getTextureCount() && index < 0; ++i) {
      if (EdUtils::getFilename(textures.getTextureName(i)) == name) index = i;
    }
    if (index < 0) {
      // A successful newTexture appends, so the new texture is the last one in the set.
      if (!textures.newTexture(map)) {
        // A bitmap of the wrong size gets its own reason; every other load failure is reported as
        // unreadable.
        reason = textures.getLastError() == EdTexture::LOAD_BAD_SIZE
                     ? "its width or height is not a power of two from 4 to 256"
                     : "it cannot be read as a texture bitmap";
        return false;
      }
      index = textures.getTextureCount() - 1;
    }
    const EdTexture* texture = textures.getTexture(index);
    // The reference carries the texture's index together with its bitmap width and height.
    ref = {index, texture->getWidth(), texture->getHeight()};
    return true;
  };
  // On success the appended textures stay in the set for the new object's faces to use.
  if (ObjFile::load(path, resolve, out, error, in)) return true;
  // The set loses the textures this file brought; the ones it had stay where they were.
  while (textures.getTextureCount() > countBefore)
    textures.delTexture(textures.getTextureCount() - 1);
  return false;
}
