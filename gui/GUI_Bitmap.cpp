// Pictures: sizing to the picture and drawing it masked.
#include "gui/GUI_Bitmap.h"

#include <allegro.h>

std::vector<GUI_Bitmap*> GUI_Bitmap::elementStorage;

GUI_Bitmap* GUI_Bitmap::create(BITMAP* picture, int x, int y, const std::string& id) {
  GUI_Bitmap* element = new GUI_Bitmap(x, y, picture, id);
  elementStorage.push_back(element);
  return element;
}

void GUI_Bitmap::destroy(GUI_Bitmap* element) { removeAndDelete(elementStorage, element); }

void GUI_Bitmap::destroyAll() { deleteAll(elementStorage); }

GUI_Bitmap::GUI_Bitmap(int x, int y, BITMAP* picture, const std::string& id)
    : GUI_Element(x, y, 1, 1, id) {
  setBitmap(picture);
  setPos(x, y);
}

void GUI_Bitmap::setBitmap(BITMAP* picture) {
  setSize(0, 0);
  GUI_Element::setBitmap(picture);
  if (picture) setSize(picture->w, picture->h);
}

void GUI_Bitmap::draw() const {
  if (!bitmap || !screen) return;
  // draw_sprite mixes depths only for 256-colour pictures; any other mismatch would make it
  // read past the picture's rows.
  if (bitmap_color_depth(bitmap) != 8 && bitmap_color_depth(bitmap) != bitmap_color_depth(screen))
    return;
  draw_sprite(screen, bitmap, x, y);
}

int GUI_Bitmap::bitmap_proc(int msg, DIALOG* d, int /*c*/) {
  auto* element = static_cast<GUI_Bitmap*>(fromEntry(d));
  if (element && msg == MSG_DRAW) element->draw();
  return D_O_K;
}
