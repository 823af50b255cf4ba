// One texture of the texture set: a bitmap file loaded into memory, together with the path it
// came from. A loaded texture is always 4, 8, 16, 32, 64, 128 or 256 pixels wide and high
// (the sides need not be equal); anything else is never kept. Textures loaded from one file
// may share one bitmap in memory; nothing draws into a texture's bitmap, so sharing is safe.
#pragma once

#include <memory>
#include <string>

struct BITMAP;

class EdTexture {
 public:
  // Results of load().
  enum {
    LOAD_OK = 0,
    // Missing, not a bitmap, a forged or truncated one, or not a .bmp, .png or .tga file: no
    // other format is decoded, since only these have their headers checked first.
    LOAD_UNREADABLE = 1,
    LOAD_BAD_SIZE = 2,  // a side is not a power of two from 4 to 256
  };

  EdTexture() = default;
  ~EdTexture();
  EdTexture(const EdTexture&) = delete;
  EdTexture& operator=(const EdTexture&) = delete;

  // Replaces whatever the texture held. The file's header is checked before Allegro reads it,
  // so a hostile file is refused without a large allocation. On any failure the texture is
  // left empty.
  int load(const std::string& path);
  void clear();
  // Shows the bitmap of `other` under `path`, without a copy; the bitmap lives as long as any
  // texture showing it.
  void shareBitmapOf(const EdTexture& other, const std::string& path);

  void setNewFilename(const std::string& name) { filename = name; }
  const std::string& getFilename() const { return filename; }
  BITMAP* getBitmap() const { return bitmap.get(); }
  // -1 without a bitmap.
  int getWidth() const;
  int getHeight() const;

  static bool isValidSize(int width, int height);

 private:
  std::string filename;  // exactly as passed to load(); "" when empty
  std::shared_ptr<BITMAP> bitmap;
};
