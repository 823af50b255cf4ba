// Loading and releasing a datafile font, checked before Allegro reads it.
#include "gui/Font.h"

#include <allegro.h>

#include "gui/FontDatafile.h"
#include "platform/FileSystem.h"

Font::Font(const std::string& fileName) { open(fileName); }

Font::~Font() { close(); }

int Font::open(const std::string& fileName) {
  close();
  std::string bytes, plain;
  if (!platform::readWholeFile(fileName, bytes, MAX_FONT_DATAFILE_BYTES) ||
      !unpackFontDatafile(bytes, plain)) {
    return -1;
  }
  // Allegro reads datafiles only by name, and would read a '#' in the user's name as "object
  // inside a datafile"; it gets the checked bytes under a name of our own instead.
  platform::withPrivateCopy(
      plain, [this](const std::string& hostPath) { datafile = load_datafile(hostPath.c_str()); });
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
