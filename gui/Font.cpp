// Loading and releasing a datafile font.
#include "gui/Font.h"

#include <allegro.h>

#include "platform/FileSystem.h"

Font::Font(const std::string& fileName) { open(fileName); }

Font::~Font() { close(); }

int Font::open(const std::string& fileName) {
  close();
  // Only regular files reach Allegro's loader, which would block on a FIFO.
  if (!platform::openForReading(fileName)) return -1;
  datafile = load_datafile(platform::hostPath(fileName).c_str());
  return datafile ? 0 : -1;
}

void Font::close() {
  if (!datafile) return;
  unload_datafile(datafile);
  datafile = nullptr;
}

FONT* Font::getAllegroFont() const {
  // Any other first object drawn as a font would crash the text output.
  if (!datafile || datafile[0].type != DAT_FONT) return nullptr;
  return static_cast<FONT*>(datafile[0].dat);
}
