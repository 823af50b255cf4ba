// Loading a texture bitmap behind the header check.
#include "textures/EdTexture.h"

#include <allegro.h>

#include "platform/FileSystem.h"
#include "textures/BitmapHeader.h"

namespace {

// The file's first bytes and its size, checked before Allegro sees the file.
BitmapHeaderCheck checkBitmapFile(const std::string& path) {
  auto in = platform::openForReading(path);
  if (!in) return BitmapHeaderCheck::MALFORMED;
  unsigned char header[BITMAP_HEADER_BYTES];
  in->read(reinterpret_cast<char*>(header), sizeof header);
  std::size_t length = static_cast<std::size_t>(in->gcount());
  in->clear();
  in->seekg(0, std::ios::end);
  std::streamoff fileSize = in->tellg();
  if (fileSize < 0) return BitmapHeaderCheck::MALFORMED;
  return checkBitmapHeader(header, length, static_cast<uint64_t>(fileSize));
}

}  // namespace

EdTexture::~EdTexture() { clear(); }

bool EdTexture::isValidSize(int width, int height) {
  return isTextureSide(width) && isTextureSide(height);
}

int EdTexture::load(const std::string& path) {
  clear();
  filename = path;
  int result = LOAD_OK;
  if (!isBmpFilename(path)) {
    result = LOAD_UNREADABLE;
  } else {
    switch (checkBitmapFile(path)) {
      case BitmapHeaderCheck::MALFORMED:
        result = LOAD_UNREADABLE;
        break;
      case BitmapHeaderCheck::BAD_SIZE:
        result = LOAD_BAD_SIZE;
        break;
      case BitmapHeaderCheck::OK:
        bitmap = load_bitmap(platform::hostPath(path).c_str(), nullptr);
        if (!bitmap) {
          result = LOAD_UNREADABLE;
        } else if (!isValidSize(bitmap->w, bitmap->h)) {
          result = LOAD_BAD_SIZE;  // the header said otherwise; trust the pixels
        }
        break;
    }
  }
  if (result != LOAD_OK) clear();
  return result;
}

void EdTexture::clear() {
  filename.clear();
  // After allegro_exit destroy_bitmap crashes; the ending process takes the memory with it.
  if (bitmap && system_driver) destroy_bitmap(bitmap);
  bitmap = nullptr;
}

int EdTexture::getWidth() const { return bitmap ? bitmap->w : -1; }

int EdTexture::getHeight() const { return bitmap ? bitmap->h : -1; }
