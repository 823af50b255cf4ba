// The texture set: the editor's one ordered list of textures, which faces address by position
// (texture index 0 to count - 1, -1 for none), and its file, the texture set file (.txs).
// Also the home of the texture manager screen, which works on the same list.
//
// The set file names bitmaps and never holds them; each line is a bare file name with spaces
// written as "!". Outside project mode a bare name is looked for in EdUtils::defaultPath; in
// project mode it is relative to the working directory, which is the project's directory.
//
// Removing a texture shifts every later texture down by one and faces are not renumbered, so
// a face may name an index past the end of the list; getTexture() answers null for it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "textures/EdTexture.h"

struct BITMAP;

class TexManager {
 public:
  static const char* const FILE_HEADER_ID;
  // The thumbnail grid of the manager screen.
  static const int TEXTURES_PER_ROW = 7;
  static const int MAX_TEXTURE_ROWS = 4;
  static const int THUMBNAILS_W = 580;
  static const int THUMBNAILS_H = 320;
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
    SET_BITMAP_FAILED = 3,   // a listed bitmap could not be loaded as a texture
  };

  TexManager() = default;
  // Releases what cleanup() left; run cleanup() first, while Allegro is installed.
  ~TexManager();
  TexManager(const TexManager&) = delete;
  TexManager& operator=(const TexManager&) = delete;

  // Once at editor start: the thumbnail bitmap. -1 when it cannot be created.
  int init();
  // At editor shutdown: the screen's resources, then every texture.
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

  // Replaces the set with the one the file lists; see the SET_ results. Whatever happens, the
  // old set is gone, and a set that fails to load leaves the manager empty.
  int loadTextureSet(const std::string& filename);
  // The bitmap paths a set file lists, as loadTextureSet() would look for them, without
  // loading any: SET_OK, SET_NOT_OPENED or SET_NOT_TEXTURESET. The manager is not changed.
  int readTextureSetPaths(const std::string& filename, std::vector<std::string>& paths) const;
  // 0 written, 1 not written (an existing file then keeps its old content). The manager is not
  // changed.
  int saveTextureSet(const std::string& filename) const;
  // Writes every texture's bitmap into EdUtils::defaultPath under its bare file name, and from
  // then on each texture's own file name is that bare name (the names of the set are kept).
  // The argument is not used. 0 when every bitmap was written, 1 when one or more were not.
  int exportBitmaps(const std::string& name);

  void setProjectMode(bool on) { projectMode = on; }
  bool isProjectMode() const { return projectMode; }
  // In project mode, the project's texture set file.
  void setLockedFilename(const std::string& name) { lockedFilename = name; }
  const std::string& getLockedFilename() const { return lockedFilename; }
  // loadTextureSet(lockedFilename).
  int project_loadTextureset();
  // Copies every texture's bitmap into the working directory under its bare file name, makes
  // that bare name the texture's name, then saves the set to lockedFilename. So a project's
  // directory holds every bitmap its set file lists. 0 when everything was written, 1 when a
  // bitmap or the set file was not.
  int project_saveTextureset();

  // The texture manager screen; returns the index selected when it closes, or -1.
  int showManagerDialog(int preselect);
  // The screen's "Load" command: a file selector for a texture set file, then the load, with
  // an alert for each failure. Refused in project mode.
  void loadTextureSet_proc();

 private:
  bool readSetNames(std::istream& in, std::vector<std::string>& fileNames) const;
  std::string pathOfSetName(const std::string& token) const;

  std::vector<std::string> names;                    // as passed to newTexture or repTexture
  std::vector<std::unique_ptr<EdTexture>> textures;  // same length and order as names
  // TODO(manager screen): the dialog, its buttons, area and check box, and the screen's own
  // HelpViewer belong here once the toolkit and the help viewer exist.
  BITMAP* thumbnails = nullptr;  // THUMBNAILS_W x THUMBNAILS_H, the visible thumbnail grid
  int selected = -1;             // selected texture on the manager screen, -1 for none
  int topRow = 0;                // first visible thumbnail row on the manager screen
  int lastError = 0;             // result of the last failed newTexture()
  bool projectMode = false;
  std::string lockedFilename;
};
