// A font kept as the first object of an Allegro datafile. Elements that are given one draw
// their text with it; without one (or when it failed to load) they use Allegro's global font.
#pragma once

#include <string>

struct DATAFILE;
struct FONT;

class Font {
 public:
  Font() = default;
  // Opens the datafile; a failure is not thrown, the font then simply holds nothing.
  explicit Font(const std::string& fileName);
  ~Font();
  // The datafile is owned: copies would unload it twice.
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // 0 when a datafile was loaded, -1 when not (the font then holds nothing).
  int open(const std::string& fileName);
  void close();

  // The font to draw with, or null when nothing is loaded or the datafile's first object is
  // not a font.
  FONT* getAllegroFont() const;

 private:
  DATAFILE* datafile = nullptr;
};
