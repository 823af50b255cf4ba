// The texture set reader with the files it names. The input is a set file and the files
// beside it, separated by lines of "====": after the set file, each part is a file name on its
// first line and the file's bytes after it, written into a scratch directory where the set's
// bare names are looked for.
#include "app/EdUtils.h"
#include "fuzz/FuzzSupport.h"
#include "textures/EdTexture.h"
#include "textures/TexManager.h"

namespace {

const std::string SEPARATOR = "\n====\n";

// File names stay plain and short: the scratch directory is all the target may touch.
std::string plainName(const std::string& line, std::size_t part) {
  std::string name;
  for (char c : line) {
    bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' ||
                   c == '-' || c == '!' || c == ' ';
    if (allowed && name.size() < 40) name += c;
  }
  if (name.empty() || name == "." || name == ".." || name == "set.txs")
    name = "part" + std::to_string(part) + ".bmp";
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::startAllegro();
  EdUtils::defaultPath = fuzz::scratch() + "/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::emptyScratch();
  std::string input = fuzz::bytesOf(data, size);
  std::size_t part = 0, start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find(SEPARATOR, start);
    if (end == std::string::npos) end = input.size();
    std::string piece = input.substr(start, end - start);
    if (part == 0) {
      fuzz::writeFile(fuzz::scratch() + "/set.txs", piece);
    } else {
      std::size_t lineEnd = piece.find('\n');
      std::string name = plainName(piece.substr(0, lineEnd), part);
      std::string bytes = lineEnd == std::string::npos ? "" : piece.substr(lineEnd + 1);
      fuzz::writeFile(fuzz::scratch() + "/" + name, bytes);
    }
    ++part;
    start = end + SEPARATOR.size();
  }

  TexManager manager;
  int result = manager.loadTextureSet(fuzz::scratch() + "/set.txs");
  FUZZ_CHECK(result == TexManager::SET_OK || result == TexManager::SET_NOT_TEXTURESET ||
             result == TexManager::SET_BITMAP_FAILED);
  if (result != TexManager::SET_OK) FUZZ_CHECK(manager.getTextureCount() == 0);
  for (int i = 0; i < manager.getTextureCount(); ++i) {
    const EdTexture* texture = manager.getTexture(i);
    FUZZ_CHECK(EdTexture::isValidSize(texture->getWidth(), texture->getHeight()));
  }
  manager.clear();
  return 0;
}
