// A picture drawn with its mask colour left out (bright pink in truecolour, 0 in 256 colours).
// The picture is not owned, and the element takes the picture's size.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_Bitmap : public GUI_Element {
 public:
  static std::vector<GUI_Bitmap*> elementStorage;

  static GUI_Bitmap* create(BITMAP* picture, int x, int y, const std::string& id);
  static void destroy(GUI_Bitmap* element);
  static void destroyAll();

  GUI_Bitmap(int x, int y, BITMAP* picture, const std::string& id);

  // Stores the picture and takes its size; 0 x 0 for null.
  void setBitmap(BITMAP* picture) override;

  // Draws the picture masked on Allegro's screen; nothing without a picture.
  void draw() const;

  static int bitmap_proc(int msg, DIALOG* d, int c);
};
