// The texture list, the texture set file and the copies of texture bitmaps it relies on.
#include "textures/TexManager.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>

#include "app/EdUtils.h"
#include "gui/FileSelector.h"
#include "gui/GUI_Alert.h"
#include "model/FileFormat.h"
#include "model/TokenReader.h"
#include "platform/FileSystem.h"
#include "textures/BitmapFile.h"

const char* const TexManager::FILE_HEADER_ID = "OBJECT_EDITOR_TEXTURE_SET_v1.0";
char TexManager::path_str[TexManager::PATH_BUFFER_SIZE] = "C:\\";
char TexManager::path_str2[TexManager::PATH_BUFFER_SIZE] = "C:\\";

namespace {

void destroyBitmap(BITMAP*& bitmap) {
  // After allegro_exit destroy_bitmap crashes; the ending process takes the memory with it.
  if (bitmap && system_driver) destroy_bitmap(bitmap);
  bitmap = nullptr;
}

}  // namespace

TexManager::~TexManager() { destroyBitmap(thumbnails); }

int TexManager::init() {
  // TODO(manager screen): build the dialog and initialise the screen's help viewer here.
  if (!thumbnails) thumbnails = create_bitmap(THUMBNAILS_W, THUMBNAILS_H);
  return thumbnails ? 0 : -1;
}

void TexManager::cleanup() {
  // TODO(manager screen): destroy the dialog and clean up the screen's help viewer here.
  destroyBitmap(thumbnails);
  clear();
}

EdTexture* TexManager::newTexture(const std::string& path) {
  auto texture = std::make_unique<EdTexture>();
  int result = texture->load(path);
  if (result != EdTexture::LOAD_OK) {
    lastError = result;
    return nullptr;
  }
  names.push_back(path);
  textures.push_back(std::move(texture));
  return textures.back().get();
}

void TexManager::delTexture(int index) {
  if (index < 0 || index >= getTextureCount()) return;
  names.erase(names.begin() + index);
  textures.erase(textures.begin() + index);
}

EdTexture* TexManager::repTexture(int index, const std::string& path) {
  if (index < 0 || index >= getTextureCount()) return nullptr;
  auto texture = std::make_unique<EdTexture>();
  if (texture->load(path) != EdTexture::LOAD_OK) return nullptr;
  textures[index] = std::move(texture);
  names[index] = path;
  return textures[index].get();
}

void TexManager::clear() {
  textures.clear();
  names.clear();
  topRow = 0;
  selected = -1;
}

EdTexture* TexManager::getTexture(int index) const {
  if (index < 0 || index >= getTextureCount()) return nullptr;
  return textures[index].get();
}

std::string TexManager::getTextureName(int index) const {
  if (index < 0 || index >= getTextureCount()) return "";
  return names[index];
}

int TexManager::loadTextureSet(const std::string& filename) {
  clear();
  std::vector<std::string> fileNames;
  {
    auto in = platform::openForReading(filename);
    if (!in) return SET_NOT_OPENED;
    if (!readSetNames(*in, fileNames)) return SET_NOT_TEXTURESET;
  }
  for (const std::string& path : fileNames) {
    if (!newTexture(path)) {
      clear();  // a partly loaded set would put textures at the wrong indices
      return SET_BITMAP_FAILED;
    }
  }
  return SET_OK;
}

// Every name the file promises must be there before any bitmap is loaded. The list grows
// with the names actually read, so a forged count allocates nothing.
bool TexManager::readSetNames(std::istream& in, std::vector<std::string>& fileNames) const {
  TokenReader reader(in);
  std::string token;
  int32_t count;
  if (!reader.next(token) || token != FILE_HEADER_ID) return false;
  if (!reader.skip() || !reader.readInt(count) || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    if (!reader.next(token)) return false;
    fileNames.push_back(pathOfSetName(token));
  }
  return true;
}

std::string TexManager::pathOfSetName(const std::string& token) const {
  std::string path = token;
  std::replace(path.begin(), path.end(), '!', ' ');
  if (!projectMode && !EdUtils::hasPathSection(path)) path = EdUtils::defaultPath + path;
  return path;
}

int TexManager::saveTextureSet(const std::string& filename) const {
  bool saved = platform::writeFileAtomically(filename, [this](std::ostream& out) {
    out << FILE_HEADER_ID << LINE_END;
    out << "Texturecount: " << names.size() << LINE_END;
    out << LINE_END;
    for (const std::string& name : names) {
      out << EdUtils::removeWhiteSpaces(EdUtils::getFilename(name)) << LINE_END;
    }
    return true;
  });
  return saved ? 0 : 1;
}

int TexManager::exportBitmaps(const std::string&) {
  bool allWritten = true;
  for (auto& texture : textures) {
    std::string bareName = EdUtils::getFilename(texture->getFilename());
    if (!saveBitmapFile(EdUtils::defaultPath + bareName, texture->getBitmap())) {
      allWritten = false;
    }
    texture->setNewFilename(bareName);
  }
  return allWritten ? 0 : 1;
}

int TexManager::project_loadTextureset() { return loadTextureSet(lockedFilename); }

int TexManager::project_saveTextureset() {
  bool allWritten = true;
  for (std::size_t i = 0; i < textures.size(); ++i) {
    std::string bareName = EdUtils::getFilename(textures[i]->getFilename());
    textures[i]->setNewFilename(bareName);
    names[i] = bareName;
    if (!saveBitmapFile(bareName, textures[i]->getBitmap())) allWritten = false;
  }
  if (saveTextureSet(lockedFilename) != 0) allWritten = false;
  return allWritten ? 0 : 1;
}

void TexManager::loadTextureSet_proc() {
  if (projectMode) {
    GUI_Alert("In projectmode you cannot load textureset").show();
    return;
  }
  std::strncpy(path_str2, EdUtils::defaultPath.c_str(), PATH_BUFFER_SIZE - 1);
  path_str2[PATH_BUFFER_SIZE - 1] = '\0';
  selected = -1;
  if (!FileSelector::select("Select Texture set", path_str2, "txs", 512, 320)) return;
  const char* const failures[] = {nullptr, "Failed to open Texture Set file!",
                                  "File is not a Texture Set file!",
                                  "Failed to read texture bitmap!"};
  int result = loadTextureSet(path_str2);
  if (result >= 1 && result <= 3) GUI_Alert(failures[result]).show();
}

int TexManager::showManagerDialog(int) {
  // TODO(manager screen): not built yet. Until it is, the screen opens nothing and no
  // texture is chosen.
  return -1;
}
