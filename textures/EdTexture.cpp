// Loading a texture bitmap behind the header check, from memory.
#include "textures/EdTexture.h"

#include <allegro.h>

#include "textures/BitmapFile.h"
#include "textures/BitmapHeader.h"

// The bitmap's shared pointer releases it through destroyBitmapIfRunning, and only once the last
// texture sharing it lets go.
EdTexture::~EdTexture() { clear(); }

bool EdTexture::isValidSize(int width, int height) {
  return isTextureSide(width) && isTextureSide(height);
}

int EdTexture::load(const std::string& path) {
  clear();
  filename = path;
  BitmapFileResult result;
  bitmap.reset(loadBitmapFile(path, true, &result), destroyBitmapIfRunning);
  int code = LOAD_OK;
  // BAD_SIZE from the header check is tested before the null test, so a size refusal reports
  // LOAD_BAD_SIZE rather than LOAD_UNREADABLE, whether or not a bitmap came back.
  if (result == BitmapFileResult::BAD_SIZE) {
    code = LOAD_BAD_SIZE;
  } else if (!bitmap) {
    code = LOAD_UNREADABLE;
  } else if (!isValidSize(bitmap->w, bitmap->h)) {
    code = LOAD_BAD_SIZE;  // the header said otherwise; trust the pixels
  }
  // clear() also empties the filename set at the start of load(), so a failed texture holds
  // neither bitmap nor path.
  if (code != LOAD_OK) clear();
  return code;
}

void EdTexture::clear() {
  filename.clear();
  bitmap.reset();
}

void EdTexture::shareBitmapOf(const EdTexture& other, const std::string& path) {
  filename = path;
  // Copying the shared pointer shares ownership; this texture's previous bitmap is released only
  // if nothing else holds it.
  bitmap = other.bitmap;
}

int EdTexture::getWidth() const { return bitmap ? bitmap->w : -1; }

int EdTexture::getHeight() const { return bitmap ? bitmap->h : -1; }
