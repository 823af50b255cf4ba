// The texture set: the editor's one ordered list of textures, which faces address by position
// (texture index 0 to count - 1, -1 for none), and its file, the texture set file (.txs).
// It owns the texture manager screen (TexManagerScreen), which works on the same list.
//
// The set file names bitmaps and never holds them; each line is a bare file name with spaces
// written as "!". Outside project mode a bare name is looked for in EdUtils::defaultPath; in
// project mode it is relative to the working directory, which is the project's directory.
//
// Removing a texture shifts every later texture down by one and faces are not renumbered, so
// a face may name an index past the end of the list; getTexture() answers null for it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "textures/EdTexture.h"
#include "textures/TexManagerScreen.h"

class TexManager {
 public:
  static const char* const FILE_HEADER_ID;
  // The thumbnail grid of the manager screen.
  static const int TEXTURES_PER_ROW = 7;
  static const int MAX_TEXTURE_ROWS = 4;
  // Directories shown by the manager screen's file selectors: texture bitmaps (path_str) and
  // texture set files (path_str2). Both start as "C:\".
  static const int PATH_BUFFER_SIZE = 4096;
  static char path_str[PATH_BUFFER_SIZE];
  static char path_str2[PATH_BUFFER_SIZE];

  // Results of loadTextureSet().
  enum {
    SET_OK = 0,
    SET_NOT_OPENED = 1,
    SET_NOT_TEXTURESET = 2,  // wrong header, or a count that is missing, negative or too large
    SET_BITMAP_FAILED = 3,   // a listed bitmap could not be loaded, or the set is too large
  };
  // The most memory the bitmaps of one texture set may take: 1,024 textures of 256 x 256 at
  // 32 bits, far beyond any real set, so a small file cannot make the program allocate
  // without bound. A name listed more than once counts once, since its bitmap is shared.
  static const uint64_t MAX_SET_BITMAP_BYTES = 256ull << 20;

  TexManager() = default;
  TexManager(const TexManager&) = delete;
  TexManager& operator=(const TexManager&) = delete;

  // Once at editor start: the manager screen's elements, thumbnail bitmap and help viewer.
  // -1 when the thumbnail bitmap cannot be created.
  int init();
  // At editor shutdown, while Allegro is installed: the screen's resources, then every
  // texture.
  void cleanup();

  // Loads path into a new texture and appends it, with path stored unchanged as its name.
  // On failure the list is unchanged, the EdTexture::load result is kept for getLastError()
  // and null is returned.
  EdTexture* newTexture(const std::string& path);
  // Removes and releases texture index; an index out of range does nothing.
  void delTexture(int index);
  // Loads path in place of texture index. Null, with the old texture kept, when the index is
  // out of range or the load fails. Does not touch getLastError().
  EdTexture* repTexture(int index, const std::string& path);
  // Releases every texture; no selection, first thumbnail row shown.
  void clear();

  // Null for an index out of range.
  EdTexture* getTexture(int index) const;
  int getTextureCount() const { return static_cast<int>(textures.size()); }
  // The path texture index was loaded from, as given; "" for an index out of range.
  std::string getTextureName(int index) const;
  int getLastError() const { return lastError; }

  // The manager screen's selection (-1 for none) and first visible thumbnail row.
  int getSelected() const { return selected; }
  void setSelected(int index) { selected = index; }
  int getTopRow() const { return topRow; }
  void setTopRow(int row) { topRow = row; }

  // Replaces the set with the one the file lists; see the SET_ results. Whatever happens, the
  // old set is gone, and a set that fails to load leaves the manager empty. A listed name is
  // tried as written first and, when it holds a "!", with every "!" read as a space second:
  // the file writes spaces as "!", but a name may hold a real one. A name listed again shares
  // the bitmap loaded for it first (until that texture is replaced); a set whose bitmaps
  // would take more than MAX_SET_BITMAP_BYTES is refused with SET_BITMAP_FAILED.
  int loadTextureSet(const std::string& filename);
  // After SET_BITMAP_FAILED: the bitmap that could not be read, as it was looked for.
  const std::string& getFailedBitmap() const { return failedBitmap; }
  // What a set file lists, without loading any bitmap: per name the paths loadTextureSet()
  // tries, in its order. SET_OK, SET_NOT_OPENED or SET_NOT_TEXTURESET. The manager is not
  // changed.
  int readTextureSetEntries(const std::string& filename,
                            std::vector<std::vector<std::string>>& entries) const;
  // The alert for a loadTextureSet() result other than SET_OK; for SET_BITMAP_FAILED it
  // names the bitmap, so the user knows which file to restore, or says that the set is too
  // large.
  std::string loadFailureMessage(int result) const;
  // 0 written, 1 not written (an existing file then keeps its old content). The manager is not
  // changed.
  int saveTextureSet(const std::string& filename) const;
  // Writes every texture's bitmap into EdUtils::defaultPath under its bare file name, and from
  // then on each texture's own file name is that bare name. The names of the set are kept,
  // except where two textures from different files share a bare name: the later one is
  // written under a free name (wall_2.bmp) and the set names that copy, so a reload gives
  // back every texture. The argument is not used. 0 when every bitmap was written, 1 when
  // one or more were not.
  int exportBitmaps(const std::string& name);

  // The bare name each texture's bitmap is written under when the set is copied to one
  // folder: its own, unless a texture from another file took that name first.
  std::vector<std::string> exportNames() const;

  void setProjectMode(bool on) { projectMode = on; }
  bool isProjectMode() const { return projectMode; }
  // In project mode, the project's texture set file.
  void setLockedFilename(const std::string& name) { lockedFilename = name; }
  const std::string& getLockedFilename() const { return lockedFilename; }
  // loadTextureSet(lockedFilename).
  int project_loadTextureset();
  // Copies every texture's bitmap into the working directory under its bare file name (a
  // free name where textures from different files share one, as exportBitmaps does), makes
  // that name the texture's name, then saves the set to lockedFilename. So a project's
  // directory holds every bitmap its set file lists. 0 when everything was written, 1 when a
  // bitmap or the set file was not.
  int project_saveTextureset();

  // The texture manager screen; returns the index selected when it closes, or -1.
  int showManagerDialog(int preselect);
  // The screen's "Load" command: a file selector for a texture set file, then the load, with
  // an alert for each failure. Refused in project mode.
  void loadTextureSet_proc();
  TexManagerScreen& getScreen() { return screen; }

 private:
  bool readSetNames(std::istream& in, std::vector<std::vector<std::string>>& candidates) const;
  std::vector<std::string> pathsOfSetName(const std::string& token) const;
  // Loads the first of the candidate paths that loads; false when none does.
  bool appendFirstLoadable(const std::vector<std::string>& candidates);
  // Appends a texture showing the bitmap of texture `index`, under the same name.
  void appendSharing(int index);

  std::vector<std::string> names;                    // as passed to newTexture or repTexture
  std::vector<std::unique_ptr<EdTexture>> textures;  // same length and order as names
  TexManagerScreen screen{*this};
  int selected = -1;  // selected texture on the manager screen, -1 for none
  int topRow = 0;     // first visible thumbnail row on the manager screen
  int lastError = 0;  // result of the last failed newTexture()
  bool projectMode = false;
  std::string lockedFilename;
  std::string failedBitmap;  // the bitmap the last failed loadTextureSet() could not read
  bool setTooLarge = false;  // the last failed loadTextureSet() went past MAX_SET_BITMAP_BYTES
};
