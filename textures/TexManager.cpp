// The texture list, the texture set file and the copies of texture bitmaps it relies on.
#include "textures/TexManager.h"

#include <allegro.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <istream>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

#include "app/EdUtils.h"
#include "model/FileFormat.h"
#include "model/TokenReader.h"
#include "platform/FileSystem.h"
#include "textures/BitmapFile.h"

const char* const TexManager::FILE_HEADER_ID = "OBJECT_EDITOR_TEXTURE_SET_v1.0";
char TexManager::path_str[TexManager::PATH_BUFFER_SIZE] = "C:\\";
char TexManager::path_str2[TexManager::PATH_BUFFER_SIZE] = "C:\\";

namespace {

// Bare names compare without case: on the program's native file system Wall.bmp and wall.bmp
// are one file.
std::string nameKey(const std::string& name) {
  std::string key = name;
  // The cast to unsigned char keeps tolower from being given a negative char.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// Long paths keep their end, which names the file, so an alert stays on the screen.
std::string shortenedPath(const std::string& path) {
  const std::size_t longest = 72;
  if (path.size() <= longest) return path;
  // A 100-character path keeps its last 69 characters behind "...", giving 72 in all.
  return "..." + path.substr(path.size() - (longest - 3));
}

}  // namespace

int TexManager::init() { return screen.init(); }

// The screen's elements go first, then the texture list.
void TexManager::cleanup() {
  screen.cleanup();
  clear();
}

EdTexture* TexManager::newTexture(const std::string& path) {
  auto texture = std::make_unique<EdTexture>();
  // A texture is appended only when it loaded. On failure lastError takes the load code and both
  // lists stay as they were.
  int result = texture->load(path);
  if (result != EdTexture::LOAD_OK) {
    lastError = result;
    return nullptr;
  }
  // names and textures are parallel: index i of one belongs to index i of the other.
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
  // The new texture loads before the old one is replaced, so a failure leaves the entry untouched;
  // unlike newTexture(), lastError is not set.
  if (texture->load(path) != EdTexture::LOAD_OK) return nullptr;
  textures[index] = std::move(texture);
  names[index] = path;
  return textures[index].get();
}

void TexManager::clear() {
  textures.clear();
  names.clear();
  topRow = 0;
  // The view goes back to the top and nothing is selected.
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
  // Both failure details are reset here so that loadFailureMessage() describes only this load.
  failedBitmap.clear();
  setTooLarge = false;
  std::vector<std::vector<std::string>> entries;
  int result = readTextureSetEntries(filename, entries);
  if (result != SET_OK) return result;
  // The first candidate stands for the name as listed.
  std::unordered_map<std::string, int> indexOfName;
  uint64_t bitmapBytes = 0;
  for (const std::vector<std::string>& candidates : entries) {
    auto known = indexOfName.find(candidates.front());
    if (known != indexOfName.end()) {
      appendSharing(known->second);
      continue;
    }
    if (!appendFirstLoadable(candidates)) {
      // Name the file that is there but unreadable, else the one the writer meant.
      failedBitmap = candidates.back();
      for (const std::string& candidate : candidates) {
        if (platform::fileExists(candidate)) {
          failedBitmap = candidate;
          break;
        }
      }
      clear();  // a partly loaded set would put textures at the wrong indices
      return SET_BITMAP_FAILED;
    }
    BITMAP* bitmap = textures.back()->getBitmap();
    // Bytes per pixel are rounded up: 256 × 256 at depth 15 counts (15 + 7) / 8 = 2 bytes, 131072
    // in all. Shared entries leave this loop early and add nothing.
    bitmapBytes +=
        static_cast<uint64_t>(bitmap->w) * bitmap->h * ((bitmap_color_depth(bitmap) + 7) / 8);
    if (bitmapBytes > MAX_SET_BITMAP_BYTES) {
      failedBitmap = names.back();
      setTooLarge = true;
      clear();
      return SET_BITMAP_FAILED;
    }
    // A name is recorded only after its texture loaded, under the index of the texture just
    // appended.
    indexOfName.emplace(candidates.front(), getTextureCount() - 1);
  }
  return SET_OK;
}

bool TexManager::appendFirstLoadable(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    if (newTexture(candidate)) return true;
  }
  return false;
}

void TexManager::appendSharing(int index) {
  auto texture = std::make_unique<EdTexture>();
  // The earlier texture's filename and listed name are copied as well, so both entries show the
  // same file.
  texture->shareBitmapOf(*textures[index], textures[index]->getFilename());
  names.push_back(names[index]);
  textures.push_back(std::move(texture));
}

int TexManager::readTextureSetEntries(const std::string& filename,
                                      std::vector<std::vector<std::string>>& entries) const {
  entries.clear();
  auto in = platform::openForReading(filename);
  if (!in) return SET_NOT_OPENED;
  // On refusal the partly read list is dropped.
  if (!readSetNames(*in, entries)) {
    entries.clear();
    return SET_NOT_TEXTURESET;
  }
  return SET_OK;
}

std::string TexManager::loadFailureMessage(int result) const {
  switch (result) {
    case SET_NOT_OPENED:
      return "Failed to open Texture Set file!";
    case SET_NOT_TEXTURESET:
      return "File is not a Texture Set file!";
    case SET_BITMAP_FAILED:
      // setTooLarge is tested first because the size limit leaves a failedBitmap too; it decides
      // which message is given.
      if (setTooLarge) return "Failed to read texture bitmap! (bitmaps over 256 MiB in memory)";
      return "Failed to read texture bitmap! (" + shortenedPath(failedBitmap) + ")";
    default:
      return "";
  }
}

// Every name the file promises must be there before any bitmap is loaded. The list grows
// with the names actually read, so a forged count allocates nothing.
bool TexManager::readSetNames(std::istream& in,
                              std::vector<std::vector<std::string>>& candidates) const {
  TokenReader reader(in);
  std::string token;
  int32_t count;
  // One token is skipped before the count, where saveTextureSet writes its label. A negative count
  // refuses the file, and a count of 0 gives an empty set.
  if (!reader.next(token) || token != FILE_HEADER_ID) return false;
  if (!reader.skip() || !reader.readInt(count) || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    // Fewer names than the count promises refuses the whole file.
    if (!reader.next(token)) return false;
    candidates.push_back(pathsOfSetName(token));
  }
  return true;
}

std::vector<std::string> TexManager::pathsOfSetName(const std::string& token) const {
  auto placed = [this](const std::string& name) {
    // Outside project mode a name without a path section is placed under defaultPath; every other
    // name is used as written.
    if (!projectMode && !EdUtils::hasPathSection(name)) return EdUtils::defaultPath + name;
    return name;
  };
  std::vector<std::string> paths{placed(token)};
  // Such a name is tried as written first, then with each '!' read as a space: "old!brick.bmp",
  // then "old brick.bmp".
  if (token.find('!') != std::string::npos) {
    std::string spaced = token;
    std::replace(spaced.begin(), spaced.end(), '!', ' ');
    paths.push_back(placed(spaced));
  }
  return paths;
}

int TexManager::saveTextureSet(const std::string& filename) const {
  bool saved = platform::writeFileAtomically(filename, [this](std::ostream& out) {
    out << FILE_HEADER_ID << LINE_END;
    // Only the bare filename of each entry is written, with its white space removed; on reading, a
    // bare name outside project mode is placed under defaultPath.
    out << "Texturecount: " << names.size() << LINE_END;
    out << LINE_END;
    for (const std::string& name : names) {
      out << EdUtils::removeWhiteSpaces(EdUtils::getFilename(name)) << LINE_END;
    }
    return true;
  });
  // 0 when the writer succeeded, 1 otherwise.
  return saved ? 0 : 1;
}

std::vector<std::string> TexManager::exportNames() const {
  // Every texture's own name is reserved, so a name handed out never takes a later one's.
  std::unordered_set<std::string> reserved;
  // Reserving every texture's own name first keeps a suffix from taking a name a later texture
  // needs. For a/wall.bmp, b/wall.bmp and c/wall_2.bmp this gives wall.bmp, wall_3.bmp and
  // wall_2.bmp.
  for (const auto& texture : textures) {
    reserved.insert(nameKey(EdUtils::getFilename(texture->getFilename())));
  }
  std::unordered_set<std::string> taken;
  // One file, one copy, however its path is spelt.
  std::unordered_map<std::string, std::string> nameOfSource;
  std::unordered_map<std::string, int> nextSuffix;
  std::vector<std::string> result;
  for (const auto& texture : textures) {
    const std::string& filename = texture->getFilename();
    // Textures whose filenames give the same hostPath get one name, so shared bitmaps export as
    // one file name.
    std::string source = platform::hostPath(filename);
    auto known = nameOfSource.find(source);
    if (known != nameOfSource.end()) {
      result.push_back(known->second);
      continue;
    }
    std::string name = EdUtils::getFilename(filename);
    if (taken.count(nameKey(name))) {
      std::string::size_type dot = name.find_last_of('.');
      std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
      std::string extension = dot == std::string::npos ? "" : name.substr(dot);
      // The counter is kept per name, starting at 2, so a third wall.bmp continues after the
      // number the second one took.
      int& suffix = nextSuffix[nameKey(name)];
      if (suffix < 2) suffix = 2;
      do {
        name = stem + "_" + std::to_string(suffix++) + extension;
      } while (reserved.count(nameKey(name)));
      reserved.insert(nameKey(name));
    }
    taken.insert(nameKey(name));
    nameOfSource[source] = name;
    result.push_back(name);
  }
  return result;
}

int TexManager::exportBitmaps(const std::string&) {
  std::vector<std::string> exported = exportNames();
  bool allWritten = true;
  for (std::size_t i = 0; i < textures.size(); ++i) {
    // A failed write still renames the entry; the failure shows only in the result of 1.
    if (!saveBitmapFile(EdUtils::defaultPath + exported[i], textures[i]->getBitmap())) {
      allWritten = false;
    }
    textures[i]->setNewFilename(exported[i]);
    // Only a copy written under a free name changes what the set lists.
    if (EdUtils::getFilename(names[i]) != exported[i])
      names[i] = EdUtils::defaultPath + exported[i];
  }
  return allWritten ? 0 : 1;
}

int TexManager::project_loadTextureset() { return loadTextureSet(lockedFilename); }

int TexManager::project_saveTextureset() {
  std::vector<std::string> exported = exportNames();
  bool allWritten = true;
  for (std::size_t i = 0; i < textures.size(); ++i) {
    // In project mode each entry becomes its bare exported name, and the bitmap is written under
    // that name as given.
    textures[i]->setNewFilename(exported[i]);
    names[i] = exported[i];
    if (!saveBitmapFile(exported[i], textures[i]->getBitmap())) allWritten = false;
  }
  // The set file is written even when a bitmap failed, and any failure gives 1.
  if (saveTextureSet(lockedFilename) != 0) allWritten = false;
  return allWritten ? 0 : 1;
}

void TexManager::loadTextureSet_proc() { screen.loadTextureSet_proc(); }

int TexManager::showManagerDialog(int preselect) { return screen.showManagerDialog(preselect); }
